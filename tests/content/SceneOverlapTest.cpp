// What is drawn over what in the real game scene while it plays: every control the player can press is
// clear of what is drawn after it (a window, the shadow and an advert excepted), and a table of pairs
// that must never meet holds over a few seconds of a busy game: three trucks, a money boost counting
// down, a magic-anthill offer, the settings panel open and the golden ant walking.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "ads/GameAdsManagerBase.h"
#include "ads/TestAdsReadySwitch.h"
#include "bonuses/UIBonuses.h"
#include "bonuses/UIBoostMoneyButton.h"
#include "bonuses/UIGoldenAnt.h"
#include "bonuses/UIMagicAnthillButton.h"
#include "bonuses/UIMoneyBoostButtonRoot.h"
#include "bonuses/UITimerOfBonus.h"
#include "core/GDAnts.h"
#include "director/GameDirector.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "factory/AutoManager.h"
#include "factory/AutoTimer.h"
#include "stages/Ant.h"
#include "stages/Stage.h"
#include "stages/StageManager.h"
#include "support/GameFixture.h"
#include "ui/ButtonUpgrade.h"
#include "ui/UISettings.h"
#include "windows/Tutorial.h"

namespace tw::test {
namespace {

using engine::GameObject;
using engine::Vec2;

struct Area {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool Empty() const { return right <= left || top <= bottom; }
    // Edges that meet do not overlap: corners computed through the parent chain differ in their last bits.
    bool Overlaps(const Area& o) const {
        constexpr float kMeet = 0.5f;
        return !Empty() && !o.Empty() && left + kMeet < o.right && o.left + kMeet < right && bottom + kMeet < o.top &&
               o.bottom + kMeet < top;
    }
    void Add(const Area& o) {
        if (o.Empty()) return;
        if (Empty()) {
            *this = o;
            return;
        }
        left = std::min(left, o.left), bottom = std::min(bottom, o.bottom);
        right = std::max(right, o.right), top = std::max(top, o.top);
    }
};

bool isWithin(const GameObject* object, const GameObject& root) {
    for (; object; object = object->Parent()) {
        if (object == &root) return true;
    }
    return false;
}

std::string pathOf(const GameObject& object) {
    std::string path = object.Name();
    for (const GameObject* up = object.Parent(); up; up = up->Parent()) path = up->Name() + "/" + path;
    return path;
}

// One graphic as the player sees it: its place on the canvas, cut to its scroll view, in drawing order.
struct Drawn {
    const engine::Graphic* graphic;
    Area area;
};

// Only what shows: a fully transparent hit area or an empty label draws nothing a player could miss.
std::vector<Drawn> drawnGraphics() {
    std::vector<Drawn> drawn;
    engine::ForEachGraphic(true, [&](const engine::GraphicVisit& v) {
        const auto* text = dynamic_cast<const engine::Text*>(&v.graphic);
        if (text && text->GetText().empty()) return;
        if (v.alpha * v.graphic.Color().a * v.graphic.Tint().a < 0.05f) return;
        Vec2 c[4];
        v.graphic.gameObject().Transform().GetWorldCorners(c);
        Area area{c[0].x, c[0].y, c[0].x, c[0].y};
        for (const Vec2& p : c) area.Add({p.x, p.y, p.x + 0.001f, p.y + 0.001f});
        if (v.clipped) {
            area = {std::max(area.left, v.clipMin.x), std::max(area.bottom, v.clipMin.y),
                    std::min(area.right, v.clipMax.x), std::min(area.top, v.clipMax.y)};
        }
        if (!area.Empty()) drawn.push_back({&v.graphic, area});
    });
    return drawn;
}

// Whether anything drawn under a overlaps anything drawn under b, piece by piece: an object made of parts
// apart (a panel and a strip under its far end) covers only what its parts cover.
bool drawnOverlap(const GameObject& a, const GameObject& b, const std::vector<Drawn>& drawn) {
    for (const Drawn& x : drawn) {
        if (!isWithin(&x.graphic->gameObject(), a)) continue;
        for (const Drawn& y : drawn) {
            if (isWithin(&y.graphic->gameObject(), b) && x.area.Overlaps(y.area)) return true;
        }
    }
    return false;
}

// Drawn over the game on purpose: the modal windows and their shadow (they take every touch while they
// show), the adverts (full screen, the same), and the touch ripples and price pop-ups, which fade within
// a second and take no touch.
bool aboveOnPurpose(const GameObject& object) {
    for (const char* part : {"WindowRoots", "Shadow", "TestAdsReward", "TestAdsInter", "TouchCircles",
                             "PriceSubjectShower", "PriceBoxShower"}) {
        for (const GameObject* up = &object; up; up = up->Parent()) {
            if (up->Name() == part) return true;
        }
    }
    return false;
}

// Every pressable control that shows something (a bare hit area such as a stage's tap area has nothing
// to hide) and what is drawn after it over its place, besides its own parts.
std::vector<std::string> coveredControls() {
    const auto drawn = drawnGraphics();
    std::vector<std::string> found;
    std::vector<engine::Button*> buttons;
    for (const auto& root : engine::World::Get().Roots()) root->GetComponentsInChildren(buttons);
    for (auto* button : buttons) {
        const GameObject& control = button->gameObject();
        if (!control.ActiveInHierarchy() || !button->Enabled() || !button->Interactable()) continue;
        std::size_t first = drawn.size();
        Area area;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            if (!isWithin(&drawn[i].graphic->gameObject(), control)) continue;
            first = std::min(first, i);
            area.Add(drawn[i].area);
        }
        for (std::size_t i = first + 1; i < drawn.size(); ++i) {
            const GameObject& other = drawn[i].graphic->gameObject();
            if (isWithin(&other, control) || aboveOnPurpose(other) || !drawn[i].area.Overlaps(area)) continue;
            found.push_back(pathOf(other) + " over " + pathOf(control));
        }
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

std::string joined(const std::vector<std::string>& lines) {
    std::ostringstream out;
    for (const auto& line : lines) out << "\n  " << line;
    return out.str();
}

class SceneOverlapTest : public GameFixture {
protected:
    // A busy game: three trucks, the money boost running and offered again, a magic-anthill offer, the
    // speed boost's countdown, the settings panel open and the golden ant setting out.
    void BootBusy() {
        GDAnts::Data().GameInfo.SetCurrentFactoryLevel(45);
        GDAnts::Data().GameInfo.SetCurrentGameLevel(6);
        BootIntoGame();
        Step();
        auto& world = engine::World::Get();
        auto* trucks = world.FindObjectOfType<AutoManager>(true);
        ASSERT_NE(trucks, nullptr);
        ASSERT_GE(trucks->AutoTimers().size(), 3u);
        auto* boost = world.FindObjectOfType<UIBoostMoneyButton>(true);
        ASSERT_NE(boost, nullptr);
        boost->_timerOfBonus->Run(300);
        boost->_rootOfButtonBottom->gameObject().SetActive(true);
        auto* bonuses = world.FindObjectOfType<UIBonuses>(true);
        ASSERT_NE(bonuses, nullptr);
        bonuses->_magicAnthillButton->Run(20);
        auto* speedTimer = bonuses->gameObject().Find("SpeedBoostTimer");
        ASSERT_NE(speedTimer, nullptr);
        speedTimer->GetComponent<UITimerOfBonus>()->Run(60);
        auto* settings = world.FindObjectOfType<UISettings>(true);
        ASSERT_NE(settings, nullptr);
        settings->OnClickSettings();
        ant = world.FindObjectOfType<UIGoldenAnt>(true);
        ASSERT_NE(ant, nullptr);
        ant->_target->SetActive(true);
        ant->_walk->Play(UIGoldenAnt::kWalkClip);
        Step();
    }

    UIGoldenAnt* ant = nullptr;
};

TEST_F(SceneOverlapTest, NoControlIsCoveredWhileABusyGamePlays) {
    BootBusy();
    if (HasFatalFailure()) return;
    // The golden ant's whole walk, a look every tenth of a second.
    for (int look = 0; look < 120; ++look) {
        const auto covered = coveredControls();
        ASSERT_TRUE(covered.empty()) << "at " << look * 0.1 << " s:" << joined(covered);
        for (int frame = 0; frame < 6; ++frame) Step(1.0 / 60);
    }
}

TEST_F(SceneOverlapTest, TheTutorialHandsLeaveTheControlsTheyPointAtClear) {
    BootBusy();
    if (HasFatalFailure()) return;
    auto* tutorial = engine::World::Get().FindObjectOfType<Tutorial>(true);
    ASSERT_NE(tutorial, nullptr);
    // All at once, as the tutorial never shows them, looked at before its next step picks one.
    GameObject& firstStage = GameDirector::Instance()->StageManager()->GetStage(0)->gameObject();
    for (auto* hand :
         {firstStage.Find("HandStage"), firstStage.Find("HandUpdateStage"), tutorial->_handOnClaws.get(),
          tutorial->_handOnUpgradeFactory.get(), tutorial->_handOnUpgradeLevel.get(), tutorial->_handAuto.get()}) {
        ASSERT_NE(hand, nullptr);
        hand->SetActive(true);
    }
    const auto covered = coveredControls();
    EXPECT_TRUE(covered.empty()) << joined(covered);
}

// A placeholder advert shows one switch of its own; the corner's switch waits under it.
TEST_F(SceneOverlapTest, APlaceholderAdvertShowsOneReadySwitch) {
    BootIntoGame();
    Step();
    auto* ads = GameDirector::Instance()->AdsManager();
    ads->ShowReward();
    Step();
    std::vector<TestAdsReadySwitch*> switches;
    for (const auto& root : engine::World::Get().Roots()) root->GetComponentsInChildren(switches);
    int reachable = 0;
    for (auto* control : switches) {
        const Vec2 at = engine::Canvas::CanvasToScreen(control->gameObject().Transform().Position().xy());
        if (isWithin(engine::EventSystem::RaycastScreen(at), control->gameObject())) ++reachable;
    }
    EXPECT_EQ(reachable, 1);
    ads->CloseTestReward(false);
}

// What the player reads must stay in sight of the things that float over it.
TEST_F(SceneOverlapTest, FloatingThingsLeaveTheTruckSlotsTheOfferAndTheStagesInSight) {
    BootBusy();
    if (HasFatalFailure()) return;
    auto& world = engine::World::Get();
    struct Pair {
        std::string what;
        const GameObject* a;
        const GameObject* b;
    };
    std::vector<Pair> pairs;
    auto* boost = world.FindObjectOfType<UIBoostMoneyButton>(true);
    const GameObject* countdown = &boost->_timerOfBonus->gameObject();
    for (const auto& slot : world.FindObjectOfType<AutoManager>(true)->AutoTimers())
        pairs.push_back({"the money boost's countdown over a truck slot", countdown, &slot->gameObject()});
    const GameObject* settingsPanel = &world.FindObjectOfType<UISettings>(true)->_settingsContainer->gameObject();
    auto* bonuses = world.FindObjectOfType<UIBonuses>(true);
    pairs.push_back(
        {"the settings panel over the magic anthill", settingsPanel, &bonuses->_magicAnthillButton->gameObject()});
    const GameObject* moneyButton = &boost->_rootOfButtonBottom->gameObject();
    auto* stages = GameDirector::Instance()->StageManager();
    for (int i = 0; i < 6; ++i) {
        const GameObject& stage = stages->GetStage(i)->gameObject();
        std::vector<const GameObject*> parts = {stage.Find("NumberStage"), stage.Find("NameOfSubject"),
                                                stage.Find("LockIcon"), stage.Find("ButtonUpgrade")};
        for (const auto& stageAnt : stages->GetStage(i)->Ants()) parts.push_back(&stageAnt->gameObject());
        for (const GameObject* part : parts) {
            pairs.push_back({"the golden ant over " + pathOf(*part), ant->_target.get(), part});
            pairs.push_back({"the x2 money button over " + pathOf(*part), moneyButton, part});
        }
    }
    for (int look = 0; look < 120; ++look) {
        const auto drawn = drawnGraphics();
        for (const Pair& pair : pairs) {
            ASSERT_NE(pair.a, nullptr) << pair.what;
            ASSERT_NE(pair.b, nullptr) << pair.what;
            EXPECT_FALSE(drawnOverlap(*pair.a, *pair.b, drawn)) << pair.what << " at " << look * 0.1 << " s";
        }
        if (HasFailure()) return;
        for (int frame = 0; frame < 6; ++frame) Step(1.0 / 60);
    }
}

}  // namespace
}  // namespace tw::test
