/*
 * Keeps the saved dock of boxes, its price total and its two labels in step, and turns waiting
 * boxes into truck loads. A box enters through AddBox; the loading routine takes it from the front
 * once a push animation can start, pays for it and counts it into the truck. The routine sleeps on
 * two signals, one for the dock and one for the pushes, so code that alters the dock must raise
 * its signal afterwards. The price total is held apart from the dock, so a change to the dock must
 * adjust it too and then refresh the labels.
 */
#include "factory/Factory.h"

#include <algorithm>

#include "balance/Balance.h"
#include "core/BoxInfoForFactory.h"
#include "core/GDAnts.h"
#include "core/QuillonOther.h"
#include "engine/GameObject.h"
#include "factory/AutoManager.h"
#include "factory/Conveyour.h"
#include "factory/FactoryManager.h"
#include "factory/FactoryServices.h"
#include "factory/PriceBoxShower.h"
#include "ui/ButtonUpgrade.h"
#include "ui/UIWindowSystem.h"

namespace {
constexpr int kTutorialCounterLimit = 1000;
}

std::deque<BoxInfoForFactory>& Factory::_infoOfStages() const { return GDAnts::Data().GameInfo.BoxInfoForFactory; }

void Factory::Awake() {
    // The loading truck asks the pushes whether another may start only when that can have changed: when
    // a push passes the quarter of its clip and when one ends.
    auto timedPush = std::make_shared<engine::AnimationClip>(*_boxPush);
    for (const float time : {_boxPush->Length() / kPushPlayers, _boxPush->Length()})
        timedPush->AddEvent(time, [pushes = _pushesChanged](engine::GameObject&) mutable { pushes.Changed(); });
    auto& pushTemplate = _box->gameObject();
    for (int i = 0; i < kPushPlayers; ++i) {
        auto* copy = engine::GameObject::Instantiate(pushTemplate, pushTemplate.Parent());
        copy->SetActive(true);
        auto* player = copy->GetComponent<engine::Animation>();
        // Added under the original clip's name, because the State and Play calls look the push up
        // by that name.
        player->AddClip(timedPush, _boxPush->Name());
        _boxBuffer.emplace_back(player);
    }
    pushTemplate.SetActive(false);

    // Only here is the total summed from the saved boxes; afterwards it is adjusted box by box.
    _sumPriceOfBoxes = 0;
    for (const auto& info : _infoOfStages()) _sumPriceOfBoxes += info.PriceOfBox();
    updateCounter();

    if (auto* button = _buttonUpgrade.get()) {
        button->AddCallback([] {
            if (auto* windows = GameDirector::Instance()->UIWindowSystem()) windows->ShowUpgradeFactoryWindow();
        });
    }
    auto& info = GDAnts::Data().GameInfo;
    Listen(info.OnUpdateMoney, [this] { updateMoney(); });
    Listen(info.OnUpdateData, [this] { updateMoney(); });
    updateMoney();
}

void Factory::updateMoney() {
    auto* button = _buttonUpgrade.get();
    if (!button) return;
    const Balance& balance = factory::GameBalance();
    const int level = balance.GetLevelOfFactory();
    // The top level is tested first, so that no price is asked for a level past the last one.
    if (level >= balance.GetNumberOfLevelsForFactory()) {
        button->SetMax();
    } else if (GDAnts::Data().GameInfo.CurrentMoney() >= balance.GetPriceUpgradeOfFactory(level + 1)) {
        button->SetMegaShow();
    } else {
        button->SetShow();
    }
}

// Asks for the first truck; the loading routine asks for the next one each time it finishes.
void Factory::Start() { _autoManager->RequestAuto(); }

void Factory::AddBox(const BoxInfoForFactory& info) {
    _infoOfStages().push_back(info);
    _dockChanged.Changed();
    _sumPriceOfBoxes += info.PriceOfBox();
    updateCounter();
}

void Factory::LoadBoxesInAuto(int maxBoxes) {
    if (maxBoxes > 0) StartRoutine("toLoadBoxesInAuto", toLoadBoxesInAuto(maxBoxes));
}

engine::Routine Factory::toLoadBoxesInAuto(int maxBoxes) {
    _xSpeedLoadingAuto = 1;
    while (maxBoxes > 0) {
        // Looked up after every wait: the saved game behind the dock may be replaced meanwhile (a reset).
        auto& dock = _infoOfStages();
        // Only the factory changes the dock and it refreshes the counter when it does, so a waiting
        // truck has nothing to redraw. At an empty dock it waits unasked until a box comes in, which a
        // fast-forward may pass over; a box that comes in earlier in a frame is seen in that frame.
        if (dock.empty()) {
            co_await engine::NextFrameWhen([this] { return !_infoOfStages().empty(); }, _dockChanged);
            continue;
        }
        // The push is tried before anything is paid or removed, so a refused push leaves the box
        // in the dock and the count unchanged.
        if (!startAnimPushBox()) {
            co_await engine::NextFrameWhen([this] { return mayStartPush(); }, _pushesChanged);
            continue;
        }
        _autoManager->AddBox();
        const BoxInfoForFactory first = dock.front();
        auto* manager = GameDirector::Instance()->FactoryManager();
        const double price = first.PriceOfBox() * (manager ? manager->XBoostMoney() : 1);
        if (auto* shower = _priceSubjectShower.get()) shower->AddPrice(price, false);
        if (manager) manager->AddMoney(price);
        // The total holds plain prices: a box of 50 under a boost of 2 pays 100 but lowers the
        // total by 50.
        _sumPriceOfBoxes -= first.PriceOfBox();
        dock.pop_front();
        _dockChanged.Changed();
        --maxBoxes;
        updateCounter();
        // Leaves at least a frame between two boxes; after the last one the routine goes straight
        // on to the wait below.
        if (maxBoxes > 0) co_await engine::NextFrame();
    }
    // The last boxes may still be moving, so the truck is held until their pushes end. The test in
    // front spares the wait when nothing is playing.
    if (isAnyPushPlaying()) co_await engine::NextFrameWhen([this] { return !isAnyPushPlaying(); }, _pushesChanged);
    _autoManager->ReleaseCurrentAuto();
    _autoManager->RequestAuto();
}

// Finds the first idle player, but only if the newest running push is far enough along. With a
// clip of 2 seconds the gap is 0.5: players at 0.3 and 1.1 give null even if another is idle, and
// once the newest reaches 0.5 the idle one is returned. Null also comes back when all players are
// busy.
engine::Animation* Factory::freePushPlayer() const {
    engine::Animation* free = nullptr;
    double youngest = 10000;
    for (const auto& ref : _boxBuffer) {
        auto* player = ref.get();
        if (!player) continue;
        if (player->IsPlaying()) {
            youngest = std::min(youngest, player->State(_boxPush->Name())->Time());
        } else if (!free) {
            free = player;
        }
    }
    // Pushes follow each other at least a quarter clip apart, so the four players are never all at one spot.
    return youngest < _boxPush->Length() / kPushPlayers ? nullptr : free;
}

bool Factory::mayStartPush() const { return freePushPlayer() != nullptr; }

bool Factory::startAnimPushBox() {
    engine::Animation* free = freePushPlayer();
    if (!free) return false;
    const float speed = GetXSpeedAnimationLoadingBoxes();
    free->State(_boxPush->Name())->SetSpeed(speed);
    free->Play(_boxPush->Name());
    if (auto* belt = _conveyour.get()) belt->Run(speed, _boxPush->Length());
    return true;
}

bool Factory::isAnyPushPlaying() const {
    return std::any_of(_boxBuffer.begin(), _boxBuffer.end(), [](const auto& ref) { return ref && ref->IsPlaying(); });
}

// Pays plain prices times profit, without the money boost: a total of 300 at profit 2 pays 600.
// The payment must come before the total is zeroed. A truck still loading then finds the dock
// empty and waits for new boxes.
void Factory::DropAllBoxes(double profit) {
    if (auto* manager = GameDirector::Instance()->FactoryManager()) manager->AddMoney(_sumPriceOfBoxes * profit);
    _infoOfStages().clear();
    _dockChanged.Changed();
    _sumPriceOfBoxes = 0;
    updateCounter();
}

float Factory::GetXSpeedAnimationLoadingBoxes() const {
    // With a truck speed of 2 and a game speed of 1 this gives 1, and 3 after a tap.
    return factory::GameBalance().GetXSpeedOfTruck() * factory::GameSpeed() * _xSpeedLoadingAuto * 0.5f;
}

void Factory::UpSpeedOfLoadingOfAuto() {
    _xSpeedLoadingAuto = kTapLoadingSpeed;
    const float speed = GetXSpeedAnimationLoadingBoxes();
    // Pushes already under way are sped up here; later ones read the new speed when they start.
    for (const auto& ref : _boxBuffer) {
        if (auto* player = ref.get(); player && player->IsPlaying()) player->State(_boxPush->Name())->SetSpeed(speed);
    }
    auto& data = GDAnts::Data();
    // A tap counts only with at least five boxes waiting and a truck that holds three or more, and
    // the count stops at the limit.
    if (_infoOfStages().size() > 4 && factory::GameBalance().GetCapacityOfTruck() > 2 &&
        data.TutorialCounterTapOnAuto < kTutorialCounterLimit)
        ++data.TutorialCounterTapOnAuto;
}

void Factory::updateCounter() {
    if (auto* count = _countBoxes.get()) count->SetText(std::to_string(_infoOfStages().size()));
    if (auto* money = _countMoney.get())
        money->SetText("$" + QuillonUtils::Other::SetStringNumberInFormatK(_sumPriceOfBoxes, true, false));
}
