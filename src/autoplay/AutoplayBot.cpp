/*
 * Plays the game through injected pointer input. Each Update sends one queued pointer event or,
 * once the pause between taps is over, closes an advert or lets act() choose a move. Taps, drags
 * and scrolls only append to _events, which later updates drain. A look is a burst of moves that
 * ends when act() gives up or the action limit is passed. FramesToPass reads the same state
 * without changing it and has to match the conditions in Update, or a frame with something due
 * would be passed over.
 */
#include "autoplay/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ads/GameAdsManagerBase.h"
#include "ads/TestAdsPanel.h"
#include "autoplay/Autoplay.h"
#include "autoplay/FramesBefore.h"
#include "balance/Balance.h"
#include "bonuses/UIBonuses.h"
#include "bonuses/UIBoostMoneyButton.h"
#include "bonuses/UIGoldenAnt.h"
#include "bonuses/UIRewardWindow.h"
#include "core/GDAnts.h"
#include "core/QuillonRandom.h"
#include "director/GameDirector.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "factory/Auto.h"
#include "factory/Factory.h"
#include "factory/FactoryManager.h"
#include "factory/SliderOfClaws.h"
#include "platform/MediationTestCard.h"
#include "stages/Stage.h"
#include "stages/StageManager.h"
#include "ui/ButtonUpgrade.h"
#include "ui/UIWindowSystem.h"
#include "windows/UIUpgradeFactoryWindow.h"
#include "windows/UIUpgradeStageWindow.h"

namespace autoplay {
namespace {

constexpr int kDockBacklog = 20;  // boxes waiting in the dock: the trucks are what holds the income back

// Corners 0 and 2 lie diagonally opposite, so their mean is the centre. It stays in canvas units
// until Update converts it for the input.
engine::Vec2 centreOf(const engine::GameObject& object) {
    engine::Vec2 corners[4];
    object.Transform().GetWorldCorners(corners);
    return (corners[0] + corners[2]) * 0.5f;
}

bool shown(const engine::GameObject* object) { return object && object->ActiveInHierarchy(); }

bool usable(const engine::Button* button) {
    return button && button->gameObject().ActiveInHierarchy() && button->IsInteractable();
}

// Only a usable button matches, so a hidden or disabled one does not stop the search from reaching
// a later one of the same name.
engine::Button* buttonNamed(engine::GameObject& root, const char* name) {
    std::vector<engine::Button*> buttons;
    root.GetComponentsInChildren(buttons);
    for (auto* button : buttons) {
        if (button->gameObject().Name() == name && usable(button)) return button;
    }
    return nullptr;
}

// A scroll view clips what it holds to its viewport, and a stage's scroll view holds nothing a tap
// outside it could land on: a point clearly outside reaches no stage, and most stages of a long column
// lie outside. Asking the canvas instead walks its whole tree for each of them.
bool clippedAway(const engine::GameObject& target, engine::Vec2 at) {
    constexpr float kMargin = 1;  // the clip and a graphic's hit test round apart at the very edge
    // The walk starts at the parent, so a scroll view is not tested against its own viewport, and
    // it goes on to the root because nested scroll views each clip.
    for (const engine::GameObject* o = target.Parent(); o; o = o->Parent()) {
        auto* scroll = o->GetComponent<engine::ScrollRect>();
        if (!scroll || !scroll->Enabled() || !scroll->Viewport()) continue;
        engine::Vec2 corners[4];
        scroll->Viewport()->Transform().GetWorldCorners(corners);
        engine::Vec2 min = corners[0], max = corners[0];
        for (const engine::Vec2& p : corners) {
            min = {std::min(min.x, p.x), std::min(min.y, p.y)};
            max = {std::max(max.x, p.x), std::max(max.y, p.y)};
        }
        if (at.x < min.x - kMargin || at.x > max.x + kMargin || at.y < min.y - kMargin || at.y > max.y + kMargin)
            return true;
    }
    return false;
}

bool isAncestorOrSelf(const engine::GameObject* ancestor, const engine::GameObject* object) {
    for (; object; object = object->Parent()) {
        if (object == ancestor) return true;
    }
    return false;
}

// Null while there is no director, which UpgradeCandidates turns into an empty list.
const Balance* balance() {
    auto* director = GameDirector::Instance();
    return director ? director->Balance() : nullptr;
}

// Money per second one stage yields at a level: its ants each bring a subject per walk there and back.
double stageIncome(const Balance& b, int stage, int level) {
    // The floor of 0.05 keeps a zero way time from dividing by zero. With 4 ants, a value of 10
    // and a way of 2 seconds, a stage yields 4 * 10 / (2 * 2) = 10 a second.
    const double way = std::max(0.05f, b.GetAntWayTime(stage, level));
    return b.GetNumberOfAnts(stage, level) * b.GetValueOfSubject(stage, level) / (2 * way);
}

// What the factory's next level multiplies its capacity by: trucks, their load and speed, and the lift.
double factoryCapacityRatio(const Balance& b, int level) {
    auto capacity = [&b](int l) {
        return b.GetNumberOfTrucks(l) * b.GetCapacityOfTruck(l) * static_cast<double>(b.GetXSpeedOfTruck(l));
    };
    // A current capacity or lift speed of zero counts as a ratio of 1, meaning no gain, instead of
    // a division by zero.
    const double trucks = capacity(level) > 0 ? capacity(level + 1) / capacity(level) : 1;
    const double lift = b.GetSpeedOfLift(level) > 0 ? b.GetSpeedOfLift(level + 1) / b.GetSpeedOfLift(level) : 1;
    // The geometric mean lets an improvement of one part count only partly: trucks at 1.44 beside
    // an unchanged lift give 1.2. The clamps keep negative values out of the square root.
    return std::sqrt(std::max(trucks, 0.0) * std::max(lift, 0.0));
}

}  // namespace

// The first look falls between half an interval and a whole one, so 5 to 10 game seconds in for an
// interval of 10. The draw comes from the generator that main seeds, so adding or removing a draw
// in the bot shifts the later ones of a seeded run.
void AutoplayBot::Start() {
    const double now = engine::Time::TimeSinceStart();
    _nextLookAt = now + _policy.lookEverySeconds * QuillonUtils::Random::Range(0.5f, 1.0f);
    _incomeSampleAt = now;
    _incomeSampleMoney = GDAnts::Data().GameInfo.AllMoney();
}

void AutoplayBot::Update() {
    if (_policy.lookEverySeconds <= 0) return;  // idle: no input at all
    // Looks and income follow game time; the pauses between taps are real time, as an advert stops the
    // game but not the player.
    const double gameNow = engine::Time::TimeSinceStart();
    const double now = engine::Time::RealtimeSinceStart();
    // A sample spans at least 60 game seconds and is divided by the time that really passed, as a
    // frame may overshoot. A gain of 1200 in 60 seconds gives 20 a second; a fall in the total
    // counts as zero. FramesToPass repeats the 60, so both have to change together.
    if (gameNow - _incomeSampleAt >= 60) {
        const double money = GDAnts::Data().GameInfo.AllMoney();
        _incomePerSecond = std::max(0.0, money - _incomeSampleMoney) / (gameNow - _incomeSampleAt);
        _incomeSampleAt = gameNow;
        _incomeSampleMoney = money;
    }
    // One event goes out per update, so the press and release of a tap arrive in separate frames.
    // No new decision is made until the queue is empty, which keeps a gesture from being
    // interrupted halfway.
    if (!_events.empty()) {
        const PointerEvent e = _events.front();
        _events.pop_front();
        const engine::Vec2 screen = engine::Canvas::CanvasToScreen(e.canvas);
        switch (e.kind) {
            case PointerEvent::Kind::Down: engine::Input::InjectPointerDown(screen); break;
            case PointerEvent::Kind::Move: engine::Input::InjectPointerMove(screen); break;
            case PointerEvent::Kind::Up: engine::Input::InjectPointerUp(screen); break;
            case PointerEvent::Kind::Scroll:
                engine::Input::InjectPointerMove(screen);
                engine::Input::InjectScroll(e.wheel);
                break;
        }
        // The pause counts from the last event sent, so a long drag does not use it up.
        if (_events.empty()) _nextActionAt = now + kSecondsBetweenTaps;
        return;
    }
    if (now < _nextActionAt) return;

    auto* director = GameDirector::Instance();
    auto* ads = director ? director->AdsManager() : nullptr;
    // This card is looked for independently of the director and its ads manager. The update ends
    // here even while its countdown runs, so no move is aimed at the game beneath.
    if (auto* card = engine::World::Get().FindObjectOfType<platform::MediationTestCard>()) {
        closeAdvert(*card);
        return;
    }
    if (ads) {
        // An advert stands over everything, looking or not: the bot waits for its end and closes it.
        for (const auto& root : {ads->_rootTestAdsReward, ads->_rootTestAdsInter}) {
            if (shown(root.get())) {
                if (auto* panel = root->GetComponent<TestAdsPanel>()) closeAdvert(panel);
                return;
            }
        }
    }
    // _videoSince marks that the bot asked for a video. Clearing it after two real seconds keeps a
    // later rewarded advert from being counted as the one asked for.
    if (_videoSince) {
        // The video asked for never came (none was ready after all): nothing to watch.
        if (now - *_videoSince > 2) _videoSince.reset();
    }
    // The integer Range leaves out its upper bound, so a hurrying look gets 3 to 8 taps. The next
    // look is timed from the start of this one, so a long look does not push it back.
    if (!_looking && gameNow >= _nextLookAt) {
        _looking = true;
        _actions = 0;
        _hurryTaps = _policy.hurry ? QuillonUtils::Random::Range(3, 9) : 0;
        _nextLookAt = gameNow + _policy.lookEverySeconds * QuillonUtils::Random::Range(0.9f, 1.1f);
    }
    if (!_looking) return;
    // The count rises before the call, so act() runs at most kMaxActionsPerLook times in a look.
    // When act() returns true without queuing input, the next update simply asks again.
    if (++_actions > kMaxActionsPerLook || !act()) _looking = false;
}

// Says how many coming frames would leave the bot nothing to do; 0 means the next one has to be
// computed. An idle bot sets no limit.
long long AutoplayBot::FramesToPass() const {
    constexpr long long kAny = std::numeric_limits<long long>::max();
    if (_policy.lookEverySeconds <= 0) return kAny;
    if (!_events.empty()) return 0;
    // In a pause between taps the bot only watches the clocks, looking or not.
    if (engine::Time::RealtimeSinceStart() < _nextActionAt)
        return std::min(FramesBefore(_incomeSampleAt + 60), FramesBeforeRealtime(_nextActionAt));
    // A look decides in each frame, and a pending video or a shown advert has to be watched frame
    // by frame, so none of them allows a frame to be passed.
    if (_looking || _videoSince || advertShown()) return 0;
    // Whichever comes first in game time, the next look or the income sample, has to fall in a
    // computed frame.
    return FramesBefore(std::min(_nextLookAt, _incomeSampleAt + 60));
}

// Checks for the same adverts as Update does, but touches none of them. An advert kind added to
// one has to be added to the other.
bool AutoplayBot::advertShown() const {
    if (engine::World::Get().FindObjectOfType<platform::MediationTestCard>()) return true;
    auto* director = GameDirector::Instance();
    auto* ads = director ? director->AdsManager() : nullptr;
    return ads && (shown(ads->_rootTestAdsReward.get()) || shown(ads->_rootTestAdsInter.get()));
}

// True while the countdown runs means the advert is in hand, with nothing tapped yet. Update
// ignores the result and comes back in a later frame.
bool AutoplayBot::closeAdvert(TestAdsPanel* panel) {
    if (!panel->CountdownFinished()) return true;
    auto* close = panel->_closeButton.get();
    if (!close) return false;
    // Counting and clearing _videoSince go together, before the tap is tried. If the tap fails and
    // the close is attempted again, the same video is not counted twice.
    if (panel->_kind == TestAdsPanel::Kind::Rewarded && _videoSince) {
        ++Counted().videosTaken;
        _videoSince.reset();
    }
    return tap(close->gameObject());
}

bool AutoplayBot::closeAdvert(platform::MediationTestCard& card) {
    // Unlike the panel above, a card without a close button is treated as still waiting.
    if (!card.CountdownFinished() || !card.CloseButton()) return true;
    if (card.CardKind() == platform::MediationTestCard::Kind::Rewarded && _videoSince) {
        ++Counted().videosTaken;
        _videoSince.reset();
    }
    return tap(card.CloseButton()->gameObject());
}

// Tries the moves in a fixed order and stops at the first that works: an open window, a level-up,
// bonuses, the boost video, an upgrade, then hurrying. A true result keeps the look going and a
// false one ends it.
bool AutoplayBot::act() {
    auto* director = GameDirector::Instance();
    if (!director || !director->UIWindowSystem()) return false;
    const WindowId current = director->UIWindowSystem()->CurrentWindow();
    if (current != WindowId::None) return handleWindow(current);
    // Nothing is queued while waiting, but each such frame still uses up one of the look's
    // actions.
    if (!director->UIWindowSystem()->Queue().empty()) return true;  // the next window is on its way

    auto& world = engine::World::Get();
    if (_policy.takeLevelUps) {
        auto* manager = director->FactoryManager();
        // tap() stands last in the condition, so the level-up is counted only when its tap was
        // really queued.
        if (manager && shown(manager->_levelUpButton.get()) && tap(*manager->_levelUpButton)) {
            ++Counted().levelUps;
            return true;
        }
    }
    if (_policy.takeBonuses) {
        auto* ant = world.FindObjectOfType<UIGoldenAnt>();
        if (ant && ant->IsShown() && ant->_target && tap(*ant->_target)) return true;
        if (auto* offers = world.FindObjectOfType<UIBonuses>()) {
            for (UITimedBonusButton* offer : {static_cast<UITimedBonusButton*>(offers->_magicAnthillButton.get()),
                                              static_cast<UITimedBonusButton*>(offers->_clearFactoryButton.get())}) {
                if (offer && offer->IsRunButton() && usable(offer->_button.get()) && tap(offer->_button->gameObject()))
                    return true;
            }
        }
    }
    if (_policy.watchVideos) {
        auto* boost = world.FindObjectOfType<UIBoostMoneyButton>();
        auto* root = boost && boost->IsOffered() ? boost->TargetRoot() : nullptr;
        if (root && usable(root->Button.get()) && tap(root->Button->gameObject())) {
            ++Counted().bonusesTaken;
            // Kept in real time to match the two-second check in Update. The video itself is
            // counted later, when its advert is closed.
            _videoSince = engine::Time::RealtimeSinceStart();
            return true;
        }
    }
    if (tapUpgrade()) return true;
    return hurry();
}

// Relies on act() having checked the director and the window system. A window without a root ends
// the look.
bool AutoplayBot::handleWindow(WindowId id) {
    auto* windows = GameDirector::Instance()->UIWindowSystem();
    const WindowData* data = windows->GetWindowData(id);
    engine::GameObject* root = data ? data->Root.get() : nullptr;
    if (!root) return false;
    if (id == WindowId::UpgradeStage || id == WindowId::UpgradeFactory) return handleUpgradeWindow(id);
    if (auto* reward = root->GetComponent<UIRewardWindow>()) return handleRewardWindow(*reward);
    // The other windows are read and closed with their answer that keeps the game going.
    for (const char* name : {"Okey", "Stay", "LaterButton", "NotReallyButton", "Close"}) {
        // The names are tried in the order listed, so a window that has both "Okey" and "Close" is
        // answered with "Okey" if that button can be tapped.
        if (tapButtonNamed(*root, name)) return true;
    }
    return false;
}

// A level-up reward is answered even by a policy that takes no bonuses. Its choice is not added to
// bonusesTaken, as act() counts level-ups separately.
bool AutoplayBot::handleRewardWindow(UIRewardWindow& window) {
    const bool levelUp = window._windowId == WindowId::BonusLevelUp;
    if (!levelUp && !_policy.takeBonuses) return tapButtonNamed(window.gameObject(), "Close");
    if (_policy.watchVideos && usable(window._withAds.get()) && shown(window._rootWithAds.get())) {
        // If the video button cannot be reached the look ends, rather than settling for a choice
        // without a video.
        if (!tap(window._withAds->gameObject())) return false;
        if (!levelUp) ++Counted().bonusesTaken;
        _videoSince = engine::Time::RealtimeSinceStart();
        return true;
    }
    for (const auto& normal : {window._withoutAds_1, window._withoutAds_2}) {
        if (usable(normal.get()) && tap(normal->gameObject())) {
            if (!levelUp) ++Counted().bonusesTaken;
            return true;
        }
    }
    // Only a video is offered, and this player does not watch them.
    return tapButtonNamed(window.gameObject(), "Close");
}

// Chooses afresh on each call, because a purchase changes both the money and the prices. The
// window stays open while the best choice is the upgrade it shows, and is closed as soon as
// another is better or none is chosen.
bool AutoplayBot::handleUpgradeWindow(WindowId id) {
    auto* windows = GameDirector::Instance()->UIWindowSystem();
    engine::GameObject& root = *windows->GetWindowData(id)->Root;
    const auto candidates = UpgradeCandidates();
    const auto choice = ChooseUpgrade(candidates, GDAnts::Data().GameInfo.CurrentMoney(), _policy.buy);
    engine::Button* buy = nullptr;
    // _openedUpgrade is set only by tapUpgrade, so an upgrade window that came up any other way is
    // closed without buying.
    if (choice && _openedUpgrade) {
        const int wanted = candidates[*choice].stage;
        if (id == WindowId::UpgradeStage) {
            auto* window = dynamic_cast<UIUpgradeStageWindow*>(windows->_upgradeStageWindow.get());
            // The window has to show the very stage that was chosen, or the tap would buy an
            // upgrade for a different one.
            if (window && window->GetStageBox() && window->GetStageBox()->NumberOfStage == wanted &&
                !shown(window->_blockOfButton.get()))
                buy = window->_buttonUpgrade.get();
        } else if (wanted < 0) {
            auto* window = engine::World::Get().FindObjectOfType<UIUpgradeFactoryWindow>();
            if (window && !shown(window->_blockButtonUpgrade.get())) buy = window->_buttonUpgrade.get();
        }
    }
    if (usable(buy) && tap(buy->gameObject())) {
        ++Counted().upgradesBought;
        return true;
    }
    _openedUpgrade = false;
    return tapButtonNamed(root, "Close");
}

bool AutoplayBot::tapButtonNamed(engine::GameObject& root, const char* name) {
    auto* button = buttonNamed(root, name);
    return button && tap(button->gameObject());
}

// Lists each possible upgrade with its price and the extra money per second expected from it, for
// ChooseUpgrade to weigh. The factory is entered as stage -1, which callers recognise by a
// negative number.
std::vector<UpgradeCandidate> AutoplayBot::UpgradeCandidates() const {
    std::vector<UpgradeCandidate> out;
    const Balance* b = balance();
    auto* director = GameDirector::Instance();
    if (!b || !director) return out;
    if (auto* stages = director->StageManager()) {
        for (const auto& stage : stages->Stages()) {
            if (!stage || !stage->IsUnlocked()) continue;
            const int n = stage->StageBox().NumberOfStage;
            if (!b->IsAvailableStageUpgrade(n)) continue;
            const int level = b->GetCurrentLevelOfStage(n);
            // The gain is the difference between two levels: a stage going from 12 to 15 a second
            // is entered with 3.
            out.push_back({n, b->GetPriceUpgradeStage(n), stageIncome(*b, n, level + 1) - stageIncome(*b, n, level)});
        }
    }
    const int level = b->GetLevelOfFactory();
    if (level < b->GetNumberOfLevelsForFactory()) {
        // The factory adds income only as far as it holds the stages back: fully while boxes pile up in
        // the dock, a little otherwise.
        double produced = 0;
        for (const auto& c : out) produced += stageIncome(*b, c.stage, b->GetCurrentLevelOfStage(c.stage));
        const bool backlog = static_cast<int>(GDAnts::Data().GameInfo.BoxInfoForFactory.size()) >= kDockBacklog;
        // Take a measured income of 10, stages producing 100 and a capacity ratio of 1.2. Without
        // a backlog the base is max(10, 25) = 25 and the gain 25 * 0.2 * 0.3 = 1.5 a second. With
        // 20 boxes waiting, the base is 10 and the gain 10 * 0.2 = 2.
        const double income = std::max(measuredIncome(), backlog ? 0.0 : 0.25 * produced);
        out.push_back({-1, b->GetPriceUpgradeOfFactory(level + 1),
                       income * (factoryCapacityRatio(*b, level) - 1) * (backlog ? 1.0 : 0.3)});
    }
    return out;
}

double AutoplayBot::measuredIncome() const { return _incomePerSecond; }

// Only opens the window of the chosen upgrade; handleUpgradeWindow does the buying in a later
// action. Both use the same candidates, money and policy, so they agree unless the game has
// changed in between.
bool AutoplayBot::tapUpgrade() {
    auto* director = GameDirector::Instance();
    const auto candidates = UpgradeCandidates();
    const auto choice = ChooseUpgrade(candidates, GDAnts::Data().GameInfo.CurrentMoney(), _policy.buy);
    if (!choice) return false;
    const int wanted = candidates[*choice].stage;
    engine::GameObject* control = nullptr;
    if (wanted < 0) {
        auto* factory = engine::World::Get().FindObjectOfType<Factory>();
        if (factory && factory->_buttonUpgrade) control = &factory->_buttonUpgrade->gameObject();
    } else if (auto* stages = director->StageManager()) {
        for (const auto& stage : stages->Stages()) {
            if (stage && stage->StageBox().NumberOfStage == wanted && stage->_buttonUpgrade)
                control = &stage->_buttonUpgrade->gameObject();
        }
    }
    if (!control) return false;
    // When the control cannot be tapped, the column is scrolled instead and _openedUpgrade stays
    // as it was. The next action chooses again and retries the tap.
    if (tap(*control)) {
        _openedUpgrade = true;
        return true;
    }
    return scrollTowards(*control);
}

bool AutoplayBot::hurry() {
    // A hurry tap is spent even if no target is found, so hurrying cannot keep a look going for
    // ever.
    if (_hurryTaps <= 0) return false;
    --_hurryTaps;
    auto& world = engine::World::Get();
    // Draws 0 for a truck, 1 for the lift and 2 for a stage. A truck or lift that is missing or
    // out of reach falls through to the stages.
    const int what = QuillonUtils::Random::Range(0, 3);
    if (what == 0) {
        if (auto* truck = world.FindObjectOfType<Auto>(); truck && tap(truck->gameObject())) return true;
    } else if (what == 1) {
        if (auto* lift = world.FindObjectOfType<SliderOfClaws>()) {
            const engine::Vec2 centre = centreOf(lift->gameObject());
            // The drag runs 500 canvas units upwards through the lift's centre. Only its starting
            // point is tested, since that is where the press has to land.
            const engine::Vec2 from = centre + engine::Vec2{0, -250};
            if (reachable(lift->gameObject(), from)) {
                drag(from, centre + engine::Vec2{0, 250});
                return true;
            }
        }
    }
    // A tap on a stage on screen sends its ants running.
    if (auto* stages = GameDirector::Instance()->StageManager()) {
        std::vector<Stage*> visible;
        for (const auto& stage : stages->Stages()) {
            if (!stage || !stage->IsUnlocked() || !stage->StageRect()) continue;
            const engine::Vec2 centre = centreOf(*stage->StageRect());
            // The cheap clipping test comes first, so the raycast runs only for stages inside the
            // viewport.
            if (!clippedAway(*stage->StageRect(), centre) && reachable(*stage->StageRect(), centre))
                visible.push_back(stage.get());
        }
        if (!visible.empty()) {
            Stage* pick =
                visible[static_cast<std::size_t>(QuillonUtils::Random::Range(0, static_cast<int>(visible.size())))];
            // The result can be ignored: tap() falls back on the centre, which was found reachable
            // just above.
            tap(*pick->StageRect());
        }
    }
    return true;  // nothing to hurry this time; the look goes on with the next tap
}

// The hit may be a child of the target, such as a label on a button, or one of its parents.
// Anything else in front, or no hit at all, makes the point unreachable.
bool AutoplayBot::reachable(engine::GameObject& target, engine::Vec2 at) const {
    const engine::GameObject* hit = engine::EventSystem::RaycastScreen(engine::Canvas::CanvasToScreen(at));
    return hit && (isAncestorOrSelf(&target, hit) || isAncestorOrSelf(hit, &target));
}

// True means that the press and release are queued, not that the game has received them yet.
bool AutoplayBot::tap(engine::GameObject& target) {
    if (!target.ActiveInHierarchy()) return false;
    // Somewhere in the middle of the control, not always the same pixel.
    engine::Vec2 corners[4];
    target.Transform().GetWorldCorners(corners);
    // The offset is at most a fifth of the size each way, so a control 100 wide is tapped within
    // 20 units of its centre.
    const engine::Vec2 size = corners[2] - corners[0];
    engine::Vec2 at = centreOf(target) + engine::Vec2{size.x * QuillonUtils::Random::Range(-0.2f, 0.2f),
                                                      size.y * QuillonUtils::Random::Range(-0.2f, 0.2f)};
    // Something may cover the random point alone, so the centre gets a second try before the tap
    // is given up.
    if (!reachable(target, at)) {
        at = centreOf(target);
        if (!reachable(target, at)) return false;
    }
    _events.push_back({PointerEvent::Kind::Down, at});
    _events.push_back({PointerEvent::Kind::Up, at});
    return true;
}

// Queues one wheel turn that should bring the target towards the middle of the viewport. False
// means that scrolling would not help, which ends the look through tapUpgrade.
bool AutoplayBot::scrollTowards(engine::GameObject& target) {
    auto* column = engine::World::Get().FindObjectOfType<engine::ScrollRect>();
    if (!column || !column->gameObject().ActiveInHierarchy()) return false;
    engine::Vec2 corners[4];
    column->Viewport()->Transform().GetWorldCorners(corners);
    const float y = centreOf(target).y;
    if (y >= corners[0].y && y <= corners[2].y) return false;  // in the band but covered: not a scroll's job
    // The distance to the middle is divided by the movement per step and rounded up: 850 units at
    // a sensitivity of 100 take 9 steps. Beyond 20 steps the rest is left to later actions, and
    // the floor of 1 prevents a division by zero.
    const float steps = std::min(20.0f, std::ceil(std::abs(y - (corners[0].y + corners[2].y) / 2) /
                                                  std::max(1.0f, column->ScrollSensitivity())));
    // A target below the band needs the content to move up: the wheel turned down.
    _events.push_back({PointerEvent::Kind::Scroll, centreOf(column->gameObject()), y < corners[0].y ? -steps : steps});
    return true;
}

// Queues ten events, a press, eight moves and a release, so the drag is spread over ten updates.
void AutoplayBot::drag(engine::Vec2 from, engine::Vec2 to) {
    constexpr int kMoves = 8;
    _events.push_back({PointerEvent::Kind::Down, from});
    // Starts at 1 because the press already stands at the beginning. The eighth move has a factor
    // of 1 and lands on the end point before the release; a 500-unit drag moves 62.5 at a time.
    for (int i = 1; i <= kMoves; ++i)
        _events.push_back({PointerEvent::Kind::Move, from + (to - from) * (static_cast<float>(i) / kMoves)});
    _events.push_back({PointerEvent::Kind::Up, to});
}

}  // namespace autoplay
