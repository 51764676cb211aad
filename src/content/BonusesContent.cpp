#include "content/BonusesContent.h"

#include <memory>
#include <string>

#include "balance/TimeScaleManager.h"
#include "bonuses/UIBonuses.h"
#include "bonuses/UIBoostMoneyButton.h"
#include "bonuses/UIClearFactoryButton.h"
#include "bonuses/UIGoldenAnt.h"
#include "bonuses/UIMagicAnthillButton.h"
#include "bonuses/UIMoneyBoostButtonRoot.h"
#include "bonuses/UIRewardWindowDataMagicAnthill.h"
#include "bonuses/UITimerOfBonus.h"
#include "content/Layout.h"
#include "content/StageData.h"
#include "content/WindowWidgets.h"
#include "director/GameDirector.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/ui/ScrollRelay.h"

namespace content {
namespace {

// The shared place of the timed offers, in the sky under the settings button.
// Its ring stays under the settings panel's row and its countdown above the truck's road.
constexpr Vec2 kSlot{120, 1550};
constexpr float kRing = 170, kSlotButton = 136;
constexpr Vec2 kSpeedTimer{140, 1434};
constexpr Vec2 kTimerSize{240, 56};
// The golden ant walks its own path over the stage column, in from beyond the left edge to the lift's
// edge and back out: it crosses no stage, no button and not the lift the player drags.
constexpr Vec2 kGoldenAntSize{140, 90}, kGlow{20, 20};
constexpr float kGoldenAntY = layout::kSurface.Center().y;
constexpr float kGoldenAntOut = -(kGoldenAntSize.x + kGlow.x) / 2 - 10;
constexpr float kGoldenAntTurn = layout::kSurface.Right() - (kGoldenAntSize.x + kGlow.x) / 2;
static_assert(kGoldenAntSize.y + kGlow.y <= layout::kSurface.height);
// The two placements of the money boost: in the sky beside the truck, or under the stage column.
constexpr Vec2 kMoneyButton{330, 110};
constexpr Vec2 kMoneyTop{440, 1560}, kMoneyBottom = layout::kFooter.Center();
static_assert(kMoneyButton.y < layout::kFooter.height);
// Under the money in the top bar, between the prestige multiplier and the level bar: the truck slots
// below the bar grow leftwards with every truck bought.
constexpr Vec2 kMoneyTimer{370, layout::kTopBar.y + 30};
constexpr Vec2 kMoneyTimerSize{210, 52};

constexpr Color kRingColor = Color::RGB(255, 214, 64);
constexpr Color kMagic = Color::RGB(150, 80, 220);
constexpr Color kMagicAnt = Color::RGB(255, 190, 255);
constexpr Color kSell = Color::RGB(72, 130, 200);
constexpr Color kGold = Color::RGB(236, 168, 40);
constexpr Color kTimerBack = Color::RGB(40, 30, 60, 0.75f);

template <typename Button>
Button* timedButton(GameObject& parent, const std::string& name, const std::string& caption, Color color,
                    const std::string& sprite, Color tint) {
    auto* root = box(name, &parent, kSlot, {kRing, kRing});
    auto* ring = panel("Ring", root, {0, 0}, {kRing, kRing}, kRingColor, kRing / 2);
    ring->SetFillMethod(engine::FillMethod::Radial360);
    ring->SetRaycastTarget(false);
    auto* face = button("Button", root, {0, 0}, {kSlotButton, kSlotButton}, "", color);
    face->gameObject().GetComponent<engine::Image>()->SetCornerRadius(kSlotButton / 2);
    picture("Icon", &face->gameObject(), {0, 14}, {90, 70}, sprite, tint);
    auto* text = face->gameObject().Find("Label")->GetComponent<engine::Text>();
    text->SetText(caption);
    text->SetFontSize(34);
    // A caption line under the icon, inside the round face.
    face->gameObject().Find("Label")->Transform().localPosition.y = -40;
    face->gameObject().Find("Label")->Transform().sizeDelta = {kSlotButton, 40};
    auto* offer = root->AddComponent<Button>();
    offer->_filling = ring;
    offer->_button = face;
    return offer;
}

UITimerOfBonus* countdown(GameObject& parent, const std::string& name, Vec2 at, Vec2 size, const std::string& badge) {
    auto* back = panel(name, &parent, at, size, kTimerBack, size.y / 2);
    back->SetRaycastTarget(false);
    const float half = size.x / 2;
    label("Badge", &back->gameObject(), {-half / 2, 0}, {half, size.y}, badge, 30, kRingColor);
    auto* timer = back->gameObject().AddComponent<UITimerOfBonus>();
    timer->_time = label("Time", &back->gameObject(), {half / 2, 0}, {half - 10, size.y}, "", 36, kTitleText);
    back->gameObject().SetActive(false);
    return timer;
}

void relayDrags(GameObject& object, engine::ScrollRect* stageColumn) {
    object.AddComponent<engine::ScrollRelay>()->SetTarget(stageColumn);
}

void goldenAnt(GameObject& layer, engine::ScrollRect* stageColumn) {
    auto* holder = box("GoldenAnt", &layer, {0, 0}, {layout::kWidth, layout::kHeight});
    auto* bonus = holder->AddComponent<UIGoldenAnt>();
    auto* ant = box("Ant", holder, {kGoldenAntOut, kGoldenAntY}, kGoldenAntSize);
    // A golden halo behind a gilded ant, so that it stands out from the stage's own ants.
    auto* glow = panel("Glow", ant, {0, 0}, kGoldenAntSize + kGlow, Color::RGB(255, 214, 64, 0.85f), 55);
    glow->SetRaycastTarget(true);
    picture("Picture", ant, {0, -5}, kGoldenAntSize, kGoldenAntPicture, Color{1, 1, 1, 1});
    auto* tap = ant->AddComponent<engine::Button>();
    tap->SetTargetGraphic(glow);
    bonus->Listen(tap->OnClick(), [bonus] { bonus->OnClickOnGoldenAnt(); });
    relayDrags(*ant, stageColumn);
    // Out to the lift and back, turning round at the lift.
    constexpr float kHalf = UIGoldenAnt::kClipSeconds / 2;
    auto clip = std::make_shared<engine::AnimationClip>(UIGoldenAnt::kWalkClip, UIGoldenAnt::kClipSeconds);
    clip->AddTrack("", engine::AnimatedProperty::PositionX,
                   {{0, kGoldenAntOut}, {kHalf, kGoldenAntTurn}, {UIGoldenAnt::kClipSeconds, kGoldenAntOut}});
    clip->AddTrack("", engine::AnimatedProperty::ScaleX,
                   {{0, 1}, {kHalf - 0.01f, 1}, {kHalf, -1}, {UIGoldenAnt::kClipSeconds, -1}});
    auto* walk = ant->AddComponent<engine::Animation>();
    walk->AddClip(clip);
    bonus->_target = ant;
    bonus->_walk = walk;
}

UIMoneyBoostButtonRoot* moneyPlacement(GameObject& parent, const std::string& name, Vec2 at,
                                       engine::ScrollRect* stageColumn) {
    auto* face = button(name, &parent, at, kMoneyButton, "", kGold);
    relayDrags(face->gameObject(), stageColumn);
    auto* root = face->gameObject().AddComponent<UIMoneyBoostButtonRoot>();
    picture("Coin", &face->gameObject(), {-115, 0}, {70, 70}, "coin");
    auto* text = face->gameObject().Find("Label")->GetComponent<engine::Text>();
    text->SetFontSize(38);
    face->gameObject().Find("Label")->Transform().localPosition.x = 30;
    root->InfoText = text;
    root->Button = face;
    root->BeforeValue = "x2 money\nfor ";
    root->AfterValue = " min";
    return root;
}

void moneyBoost(GameObject& layer, engine::ScrollRect* stageColumn) {
    auto* holder = box("BoostMoney", &layer, {0, 0}, {layout::kWidth, layout::kHeight});
    auto* boost = holder->AddComponent<UIBoostMoneyButton>();
    boost->_rootOfButtonTop = moneyPlacement(*holder, "ButtonTop", kMoneyTop, stageColumn);
    boost->_rootOfButtonBottom = moneyPlacement(*holder, "ButtonBottom", kMoneyBottom, stageColumn);
    boost->_timerOfBonus = countdown(*holder, "MoneyBoostTimer", kMoneyTimer, kMoneyTimerSize, "x2 $");
}

}  // namespace

void BuildBonuses(GameObject& layer, GameDirector& director, engine::ScrollRect* stageColumn) {
    auto* slot = box("Bonuses", &layer, {0, 0}, {layout::kWidth, layout::kHeight});
    auto* bonuses = slot->AddComponent<UIBonuses>();
    bonuses->_magicAnthillButton = timedButton<UIMagicAnthillButton>(
        *slot, "MagicAnthillButton", UIRewardWindowDataMagicAnthill::FactorText(TimeScaleManager::kSpeedUpX4), kMagic,
        StageDataEntries().front().AntPicture, kMagicAnt);
    bonuses->_clearFactoryButton =
        timedButton<UIClearFactoryButton>(*slot, "ClearFactoryButton", "SELL", kSell, "box", {1, 1, 1, 1});
    auto* speedTimer = countdown(*slot, "SpeedBoostTimer", kSpeedTimer, kTimerSize, "speed");
    // The speed boost's countdown starts with the boost and runs on its own from there.
    if (auto* speed = director.TimeScaleManager()) {
        speedTimer->Listen(speed->OnSpeedUpStarted, [speedTimer](float seconds) { speedTimer->Run(seconds); });
    }
    for (auto* offer :
         {&bonuses->_magicAnthillButton->_button->gameObject(), &bonuses->_clearFactoryButton->_button->gameObject()})
        relayDrags(*offer, stageColumn);
    goldenAnt(layer, stageColumn);
    moneyBoost(layer, stageColumn);
}

}  // namespace content
