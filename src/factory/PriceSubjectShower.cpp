/*
 * Prices become short-lived text labels drawn from a buffer that Awake clones from a template.
 * AddPrice either adds a price to the newest label's sum or picks a label and hands it to show,
 * which starts a named routine that hides it again. Until Awake has filled the buffer, AddPrice
 * returns without showing anything.
 */
#include "factory/PriceSubjectShower.h"

#include "core/QuillonOther.h"
#include "engine/Time.h"
#include "engine/ui/ParticleBurst.h"

void PriceSubjectShower::Awake() {
    if (auto* coins = _rootPsMoney.get()) coins->SetActive(false);
    auto* price = _price.get();
    if (!price) return;
    auto& templateObject = price->gameObject();
    templateObject.SetActive(false);
    for (int i = 0; i < _sizeBuffer; ++i) {
        auto* copy = engine::GameObject::Instantiate(templateObject, templateObject.Parent());
        if (copy) _priceBuffer.emplace_back(copy->GetComponent<engine::Text>());
    }
}

namespace {

std::string priceText(double price, bool smallVisibleValue) {
    return "+$" + QuillonUtils::Other::SetStringNumberInFormatK(price, smallVisibleValue, false);
}

}  // namespace

void PriceSubjectShower::AddPrice(double priceValue, bool smallVisibleValue) {
    if (_priceBuffer.empty()) return;
    const double now = engine::Time::TimeSinceStart();
    auto* newest = _newest.get();
    // The window runs from the moment the label was shown, and joining does not extend it. With
    // _mergeSeconds at 0.3, a price of 5 at 10.0 s and one of 7 at 10.2 s share a label reading
    // 12, while one at 10.4 s takes a label of its own. The hide routine is not restarted either.
    if (newest && newest->gameObject().ActiveSelf() && now - _newestShownAt < _mergeSeconds) {
        _newestSum += priceValue;
        _newestSmallVisible = _newestSmallVisible || smallVisibleValue;
        newest->SetText(priceText(_newestSum, _newestSmallVisible));
        if (auto* coins = _rootPsMoney.get()) RestartCoins(*coins);
        return;
    }
    const std::string text = priceText(priceValue, smallVisibleValue);
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < _priceBuffer.size(); ++i) {
        if (_priceBuffer[i] && !_priceBuffer[i]->gameObject().ActiveSelf()) {
            chosen = i;
            break;
        }
    }
    auto* label = _priceBuffer[chosen].get();
    if (!label) return;
    _newest = label;
    _newestSum = priceValue;
    _newestShownAt = now;
    _newestSmallVisible = smallVisibleValue;
    show(*label, chosen, text);
}

void PriceSubjectShower::show(engine::Text& label, std::size_t index, const std::string& text) {
    label.SetText(text);
    // The stage's boxes are made after the labels, beside them: the labels go on top again.
    gameObject().SetAsLastSibling();
    // Hiding first restarts the label's show animation when a busy label is reused.
    label.gameObject().SetActive(false);
    label.gameObject().SetActive(true);
    if (auto* coins = _rootPsMoney.get()) RestartCoins(*coins);
    const std::string name = "toHide" + std::to_string(index);
    // The routine's name carries the label's index, so this cancels only the same label's earlier
    // hide. Left running, that old timer would hide a reused label too early.
    StopRoutine(name);
    StartRoutine(name, toHide(&label));
}

engine::Routine PriceSubjectShower::toHide(engine::Ref<engine::Text> label) {
    co_await engine::WaitForSeconds(_pushPrice ? _pushPrice->Length() : 0.0f);
    // The reference is read again after the wait, since the label may have gone in the meantime.
    if (auto* shown = label.get()) shown->gameObject().SetActive(false);
}

void PriceSubjectShower::RestartCoins(engine::GameObject& effect) {
    effect.SetActive(false);
    effect.SetActive(true);
    if (auto* burst = effect.GetComponent<engine::ParticleBurst>()) {
        burst->Clear();
        burst->Emit(kCoinsPerBurst);
    }
}
