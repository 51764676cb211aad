/*
 * Shows prices from a fixed pool of labels, with a second pool for coin bursts; an inactive object
 * is a free one. AddPrice claims a label, a timer routine hides it again, and one shared routine
 * moves all visible labels. These routines meet in the list of showing labels, whose signal must
 * follow each change so that the moving routine wakes.
 */
#include "factory/PriceBoxShower.h"

#include <algorithm>

#include "core/QuillonOther.h"
#include "engine/Time.h"
#include "factory/PriceSubjectShower.h"

void PriceBoxShower::Awake() {
    auto* coins = _rootPsMoney.get();
    if (coins) coins->SetActive(false);
    if (auto* price = _price.get()) {
        auto& templateObject = price->gameObject();
        // Switched off before it is copied, since only inactive labels can be claimed.
        templateObject.SetActive(false);
        _heightOfPriceText = templateObject.Transform().Size().y;
        _startLocPosition = templateObject.Transform().localPosition.xy();
        for (int i = 0; i < _sizeBuffer; ++i) {
            auto* copy = engine::GameObject::Instantiate(templateObject, templateObject.Parent());
            if (copy) _priceBuffer.emplace_back(copy->GetComponent<engine::Text>());
        }
    }
    if (coins) {
        for (int i = 0; i < kCoinBursts; ++i) {
            auto* copy = engine::GameObject::Instantiate(*coins, coins->Parent());
            if (!copy) break;
            copy->SetActive(false);
            copy->SetAsFirstSibling();  // coins fly behind the labels
            _psBuffer.emplace_back(copy);
        }
    }
}

void PriceBoxShower::AddPrice(double priceValue, bool smallVisibleValue) {
    const std::string text = "+$" + QuillonUtils::Other::SetStringNumberInFormatK(priceValue, smallVisibleValue, false);
    for (auto& label : _priceBuffer) {
        if (label && !label->gameObject().ActiveSelf()) {
            show(*label, text);
            burstCoins();
            return;
        }
    }
}

void PriceBoxShower::show(engine::Text& label, const std::string& text) {
    auto& object = label.gameObject();
    label.SetText(text);
    // A reused label still stands where its last rise ended, so it is put back at the start,
    // keeping its depth.
    object.Transform().localPosition = {_startLocPosition.x, _startLocPosition.y, object.Transform().localPosition.z};
    object.SetActive(true);
    _showing.emplace_back(&object);
    _showingChanged.Changed();
    if (auto* coins = _rootPsMoney.get()) PriceSubjectShower::RestartCoins(*coins);
    StartRoutine(toHide(&object));
    // One routine moves the whole stack; a second would move each label twice a frame.
    if (!_shifting) {
        _shifting = true;
        StartRoutine("toShift", toShift());
    }
}

void PriceBoxShower::burstCoins() {
    for (auto& coins : _psBuffer) {
        if (coins && !coins->ActiveSelf()) {
            PriceSubjectShower::RestartCoins(*coins);
            StartRoutine(toHideCoins(coins));
            return;
        }
    }
}

engine::Routine PriceBoxShower::toHide(engine::Ref<engine::GameObject> label) {
    // Without a clip the wait is zero seconds long.
    co_await engine::WaitForSeconds(_pushPrice ? _pushPrice->Length() : 0.0f);
    if (auto* object = label.get()) object->SetActive(false);
    std::erase(_showing, label);
    _showingChanged.Changed();
}

engine::Routine PriceBoxShower::toHideCoins(engine::Ref<engine::GameObject> coins) {
    co_await engine::WaitForSeconds(kCoinBurstSeconds);
    if (auto* object = coins.get()) object->SetActive(false);
}

engine::Routine PriceBoxShower::toShift() {
    while (!_showing.empty()) {
        const std::size_t n = _showing.size();
        bool rising = false;
        for (std::size_t i = 0; i < n; ++i) {
            auto* object = _showing[i].get();
            if (!object) continue;
            auto& position = object->Transform().localPosition;
            // With three labels 30 high, the oldest aims 60 above the start, the next 30 and the
            // newest 0. When the oldest goes, the others keep their targets, as the count and
            // their indexes both drop by one.
            const float highest = _startLocPosition.y + _heightOfPriceText * static_cast<float>(n - 1 - i);
            position.y = std::clamp(position.y + kRiseSpeed * static_cast<float>(engine::Time::DeltaTime()),
                                    _startLocPosition.y, highest);
            // The exact comparison works because the clamp returns the target itself once a label
            // reaches it.
            rising = rising || position.y != highest;
        }
        // A settled stack stays where it is until a label comes or goes: the frames in between would
        // clamp every label to where it stands, so a fast-forward may pass them.
        if (rising) {
            co_await engine::NextFrame();
        } else {
            // Remembers the version as it is now, so a label shown or hidden later ends the wait.
            const auto changed = [version = _showingChanged.Version(), seen = *_showingChanged.Version()] {
                return *version != seen;
            };
            co_await engine::NextFrameWhen(changed, _showingChanged);
        }
    }
    // Lets the next price start a new moving routine.
    _shifting = false;
}
