#include "factory/BoxManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "factory/Box.h"
#include "factory/ClawsMover.h"
#include "factory/Conveyour.h"
#include "factory/FactoryServices.h"
#include "factory/PriceSubjectShower.h"

namespace {

void removeAll(std::vector<engine::Ref<Box>>& from, const std::vector<engine::Ref<Box>>& which) {
    std::erase_if(
        from, [&](const engine::Ref<Box>& box) { return std::find(which.begin(), which.end(), box) != which.end(); });
}

}  // namespace

void BoxManager::Awake() {
    if (auto* prefab = _prefBox.get()) prefab->gameObject().SetActive(false);
}

void BoxManager::Start() { StartRoutine("toUpdate", toUpdate()); }

void BoxManager::Init(Stage* stage, int numberOfStage) {
    _stage = stage;
    _numberOfStage = numberOfStage;
    auto& prefab = _prefBox->gameObject();
    for (int i = 0; i < kPoolSize; ++i) {
        auto* copy = engine::GameObject::Instantiate(prefab, prefab.Parent());
        auto* box = copy->GetComponent<Box>();
        box->Init(*this);
        copy->SetActive(false);
        _boxes.emplace_back(box);
    }
    _currentBox = nullptr;
    StartRoutine("toRunNextBox", toRunNextBox());
}

bool BoxManager::IsAllowToLoadBox() const {
    const auto* box = _currentBox.get();
    return box && !_isOneObjectLoading && box->IsLoading();
}

const engine::Watched& BoxManager::LoadState(const BoxManager* manager) {
    static const engine::Watched none;
    return manager ? manager->_loadState : none;
}

bool BoxManager::InView() const {
    const auto* shower = _priceSubjectShower.get();
    return !shower || shower->IsActiveAndEnabled();
}

void BoxManager::AddSubject(float delayTime) {
    auto* box = _currentBox.get();
    if (!box) return;
    // The labels only show what the boxes will be paid for: long columns spend nothing on prices no one
    // sees.
    if (auto* shower = _priceSubjectShower.get(); shower && InView()) {
        auto& balance = factory::GameBalance();
        const double price = balance.GetValueOfSubject(_numberOfStage, balance.GetCurrentLevelOfStage(_numberOfStage)) *
                             balance.GetMultiplierForPrestigeSystem();
        StartRoutine("toShowPrice", toShowPrice(delayTime, price));
    }
    box->AddSubject(delayTime);
    _isOneObjectLoading = true;
    LoadStateChanged();
    // Every throw stops and starts this one: a name too long to be kept in place would be copied to the
    // heap twice a throw.
    static const std::string resetName = "toResetStatusOneObjectLoading";
    StopRoutine(resetName);
    StartRoutine(resetName, toResetStatusOneObjectLoading(delayTime * 0.25f));
}

engine::Routine BoxManager::toShowPrice(float delayTime, double price) {
    co_await engine::WaitForSeconds(delayTime);
    if (auto* shower = _priceSubjectShower.get()) shower->AddPrice(price, true);
}

engine::Routine BoxManager::toResetStatusOneObjectLoading(float dt) {
    co_await engine::WaitForSeconds(dt);
    _isOneObjectLoading = false;
    LoadStateChanged();
}

void BoxManager::RequestShiftRight(Box& box) {
    _reqShiftBoxes.emplace_back(&box);
    _requests.Changed();
}

void BoxManager::RequestUp(Box& box) {
    _reqUpBoxes.emplace_back(&box);
    _requests.Changed();
}

engine::Routine BoxManager::toUpdate() {
    for (;;) {
        _tempForToRemove.clear();
        for (const auto& ref : _reqShiftBoxes) {
            auto* box = ref.get();
            if (!box || !_claws->IsAllowShiftRight(*box)) continue;
            box->ShiftRight();
            _claws->ShowSlidingBox(*box);
            if (auto* belt = _conveyour.get()) belt->Run(2, 0.12f);
            _tempForToRemove.push_back(ref);
            _currentBox = nullptr;
            LoadStateChanged();
            StopRoutine("toRunNextBox");
            StartRoutine("toRunNextBox", toRunNextBox());
        }
        removeAll(_reqShiftBoxes, _tempForToRemove);
        _tempForToRemove.clear();
        for (const auto& ref : _reqUpBoxes) {
            if (auto* box = ref.get()) _claws->MoveUpBox(*box, _numberOfStage);
            _tempForToRemove.push_back(ref);
        }
        removeAll(_reqUpBoxes, _tempForToRemove);
        // A box refused room keeps its request, so the manager looks again next frame, and every frame
        // until the lift lets it on: the world asks in the manager's turn whether anything would be let
        // on or handed over, and resumes it only then. The lift moves its boxes in every frame computed,
        // and says itself how many a fast-forward may pass before one of them makes room. With no
        // request the manager sleeps until the next one.
        if (!_reqUpBoxes.empty()) {
            co_await engine::NextFrame();
        } else if (!_reqShiftBoxes.empty()) {
            co_await engine::NextFrameWhen([this] { return !_reqUpBoxes.empty() || anyLetOn(); }, _claws->FrameTick(),
                                           _requests);
        } else {
            co_await engine::NextFrameWhen([this] { return !_reqShiftBoxes.empty() || !_reqUpBoxes.empty(); },
                                           _requests);
        }
    }
}

bool BoxManager::anyLetOn() const {
    return std::any_of(_reqShiftBoxes.begin(), _reqShiftBoxes.end(), [this](const engine::Ref<Box>& ref) {
        const auto* box = ref.get();
        return box && _claws->IsAllowShiftRight(*box);
    });
}

engine::Routine BoxManager::toRunNextBox() {
    for (;;) {
        for (const auto& ref : _boxes) {
            auto* box = ref.get();
            if (!box || box->gameObject().ActiveSelf()) continue;
            box->gameObject().SetActive(true);
            box->Run();
            _currentBox = box;
            LoadStateChanged();
            co_return;
        }
        co_await engine::NextFrame();
    }
}
