/*
 * Builds the factory's part of the screen and ties it into one chain: boxes ride the lift to the
 * factory, the factory pushes them into the truck, and a dispatcher with slot timers works with
 * both. The order of building matters, because the factory needs the lift, the truck needs the
 * factory, and the dispatcher needs the truck and the factory; links that point back are filled in
 * afterwards. Repeated objects are prepared once as inactive templates. The road is given in
 * canvas units, while children of the building use offsets from its centre, so shared points are
 * converted.
 */
#include "content/FactoryContent.h"

#include "content/OneTrackClip.h"
#include "content/WindowWidgets.h"

#include <memory>
#include <string>

#include "content/FactoryClips.h"
#include "content/Layout.h"
#include "content/art/SpriteNames.h"
#include "director/GameDirector.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawPortal.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "factory/Auto.h"
#include "factory/AutoManager.h"
#include "factory/AutoTimer.h"
#include "factory/ClawsMover.h"
#include "factory/Conveyour.h"
#include "factory/Factory.h"
#include "factory/FactoryManager.h"
#include "factory/PriceBoxShower.h"
#include "factory/SliderOfClaws.h"
#include "ui/ButtonUpgrade.h"
#include "ui/ThemeManager.h"
#include "windows/BoxMiniHorizontalBlur.h"

namespace content {
namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using Clip = std::shared_ptr<const AnimationClip>;
using widgets::box;

constexpr Color kInk = Color::RGB(40, 36, 48);
constexpr Color kPanel = Color::RGB(74, 62, 88);
constexpr Color kGold = Color::RGB(255, 200, 60);
// Deep enough to read against the sky.
constexpr Color kPriceAmber = Color::RGB(224, 128, 0);
// Where the lift hands boxes to the factory, inside the factory's region.
constexpr float kLiftTopY = layout::kFactory.y + 100;

// An empty sprite name serves for plain coloured shapes and, with alpha 0, for invisible touch
// areas.
engine::Image* image(GameObject& object, const std::string& sprite, Color color = {}) {
    auto* picture = object.AddComponent<engine::Image>();
    picture->SetSprite(sprite);
    picture->SetColor(color);
    return picture;
}

// The text starts empty: fixed captions are set by the builders at once, and changing values are
// left to the components that receive the returned pointer.
engine::Text* label(const std::string& name, GameObject* parent, Vec2 position, Vec2 size, float fontSize,
                    engine::TextAlign align = engine::TextAlign::MiddleCenter) {
    auto* text = widgets::label(name, parent, position, size, "", fontSize, Color{});
    text->SetAlignment(align);
    return text;
}

// A bar that grows rightwards from its left end.
GameObject* leftPivoted(GameObject* object) {
    // The pivot is the point that stays put when the width or the x scale changes. The level bar
    // and its filling both have it on the left, so a filling placed at 0 starts exactly at the
    // bar's left end.
    object->Transform().pivot = {0, 0.5f};
    return object;
}

FactoryManager* buildTopBar(GameObject& area) {
    const auto& r = layout::kTopBar;
    auto* bar = box("TopBar", &area, r.Center(), {r.width, r.height});
    image(*bar, "", kPanel);
    auto* manager = bar->AddComponent<FactoryManager>();

    auto* coin = box("Coin", bar, {-480, 25}, {56, 56});
    image(*coin, "coin");
    manager->_currentMoney = label("Money", bar, {-290, 25}, {320, 70}, 56, engine::TextAlign::MiddleLeft);
    // Narrow, so that the money boost's countdown finds its place beside it ("x12.50" still fits).
    manager->_moneyMulipierText = label("Multiplier", bar, {-330, -40}, {120, 44}, 34, engine::TextAlign::MiddleLeft);
    // Under the coin, left of the multiplier: "$999.9K/s" fits.
    manager->_incomeRate = label("IncomeRate", bar, {-460, -40}, {150, 44}, 30, engine::TextAlign::MiddleLeft);
    manager->_currentLevel = label("Level", bar, {100, 35}, {300, 50}, 40);

    // The bar runs from x -60 to -60 + 320 = 260 and the button below starts at 400 - 110 = 290,
    // which leaves 30 units between them.
    auto* back = leftPivoted(box("LevelBar", bar, {-60, -25}, {320, 28}));
    image(*back, "", kInk)->SetCornerRadius(14);
    auto* filling = leftPivoted(box("Filling", back, {0, 0}, {320, 28}));
    image(*filling, "", kGold)->SetCornerRadius(14);
    manager->_fillingOfLevelProugress = filling;

    auto* levelUp = box("LevelUpButton", bar, {400, 0}, {220, 100});
    image(*levelUp, "button_level_up", kGold)->SetCornerRadius(20);
    manager->Listen(levelUp->AddComponent<engine::Button>()->OnClick(), [manager] { manager->MakeGameLevelUp(); });
    label("Label", levelUp, {0, 0}, {220, 100}, 36)->SetText("LEVEL UP");
    manager->_levelUpButton = levelUp;
    return manager;
}

// Children are added from back to front: the strip, its blur layers, the boxes, and last the touch
// area. The claws' _factory stays unset here, since the factory is built after the lift;
// buildFactory fills it in.
ClawsMover* buildLift(GameObject& area, GameObject& canvas) {
    const auto& r = layout::kLift;
    auto* lift = box("Lift", &area, r.Center(), {r.width, r.height});
    auto* claws = lift->AddComponent<ClawsMover>();
    auto* strip = box("ClawsStrip", lift, {0, 0}, {r.width * 0.5f, r.height});
    image(*strip, "claws_strip")->SetRaycastTarget(false);
    for (int i = 0; i < 2; ++i) {
        auto* blur = box("ClawBlur" + std::to_string(i), lift, {0, 0}, {r.width * 0.5f, r.height});
        // The blur starts invisible over the sharp strip. Like the strip it takes no touches, so
        // it can't stand between a finger and the drag area.
        auto* layer = image(*blur, "claws_strip_blur", Color{1, 1, 1, 0});
        layer->SetRaycastTarget(false);
        claws->_clawBlur.emplace_back(layer);
    }
    claws->_claws = strip;
    // Boxes ride over the claws and under the building at the top; the portal shows a sliding box's part
    // that has left the stage column.
    auto* boxes = box("Boxes", lift, {0, 0}, {r.width, r.height});
    boxes->AddComponent<engine::DrawPortal>();
    claws->_boxLayer = boxes;
    // The canvas height becomes an offset from the lift's centre: 1400 - 710 = 690, which is 20
    // units under the lift's top edge at 1420.
    claws->_posUp = box("PosUp", lift, {0, kLiftTopY - r.Center().y}, {10, 10});
    claws->_rootCanvas = &canvas;

    // An image with alpha 0 is unseen but still catches touches. It covers the full 220 units of
    // the lift, so a drag also works beside the strip, which is only half as wide.
    auto* dragArea = box("SliderOfClaws", lift, {0, 0}, {r.width, r.height});
    image(*dragArea, "", Color{1, 1, 1, 0});
    dragArea->AddComponent<SliderOfClaws>()->_claws = claws;
    return claws;
}

Conveyour* buildConveyor(GameObject& parent, Vec2 position) {
    auto* belt = box("Conveyour", &parent, position, {240, 30});
    image(*belt, "conveyor", kInk);
    auto* stripes = box("Stripes", belt, {0, 0}, {240, 30});
    image(*stripes, "conveyor_stripes")->SetRaycastTarget(false);
    auto* animator = belt->AddComponent<engine::Animator>();
    // Each loop slides the stripes from -20 to 20 and then jumps back, so the jump is hidden only
    // if the picture repeats at a step that divides 40 units. The track finds its target by name:
    // the child must stay called "Stripes".
    animator->AddState("Run", OneTrackClip("conveyor_run", clips::kConveyor, "Stripes", AnimatedProperty::PositionX,
                                           {{0, -20}, {clips::kConveyor, 20}}, engine::WrapMode::Loop));
    auto* conveyour = belt->AddComponent<Conveyour>();
    conveyour->_animator = animator;
    return conveyour;
}

// Canvas positions shared by the truck, the road strip, the end of the box push and the price
// labels, so that moving the road moves them together.
struct Road {
    float parkX;   // where the truck stands at the factory
    float startX;  // off screen, where it comes from
    float y;
};
// At -260 the truck, 240 wide, reaches no further than -260 + 120 = -140, so it's wholly off
// screen. Parked at 450 it covers 330 to 570.
constexpr Road kRoad{450, -260, layout::kFactory.y + 45};

// Two separate players let the tap feedback run during the drive: one clip moves only the x
// position, the other changes only the scale. No clip sets the height, so it stays as given to the
// box here.
Auto* buildTruck(GameObject& area, Factory& factory) {
    auto* truck = box("Auto", &area, {kRoad.startX, kRoad.y}, {240, 120});
    image(*truck, "truck");
    auto* driver = truck->AddComponent<engine::Animation>();
    auto drive = OneTrackClip("auto_to_factory", clips::kAutoToFactory, "", AnimatedProperty::PositionX,
                              {{0, kRoad.startX}, {clips::kAutoToFactory, kRoad.parkX}});
    driver->AddClip(drive);
    auto* feedback = truck->AddComponent<engine::Animation>();
    auto touch = std::make_shared<AnimationClip>("auto_touch", clips::kTouchAuto);
    // After 0.25 * 0.4 = 0.1 s the truck is 1.12 wide and 0.9 high, and at 0.25 s it is back to 1.
    // Both tracks use the same key times to keep stretch and squash in step, and ending at 1
    // leaves no lasting change of size.
    touch->AddTrack("", AnimatedProperty::ScaleX, {{0, 1}, {clips::kTouchAuto * 0.4f, 1.12f}, {clips::kTouchAuto, 1}});
    touch->AddTrack("", AnimatedProperty::ScaleY, {{0, 1}, {clips::kTouchAuto * 0.4f, 0.9f}, {clips::kTouchAuto, 1}});
    feedback->AddClip(touch);

    auto* truckAuto = truck->AddComponent<Auto>();
    truckAuto->_auto = driver;
    truckAuto->_autoToFactory = drive;
    truckAuto->_factory = &factory;
    truckAuto->_numBox = label("NumBox", truck, {-20, 10}, {160, 50}, 36);
    truckAuto->_autoTouch = feedback;
    truckAuto->_touchAuto = touch;
    // One tap gives the visual feedback and also speeds up the loading. The factory is captured by
    // reference, so it must live as long as the truck's button can be clicked.
    truckAuto->Listen(truck->AddComponent<engine::Button>()->OnClick(), [truckAuto, &factory] {
        truckAuto->OnTouch();
        factory.UpSpeedOfLoadingOfAuto();
    });
    return truckAuto;
}

AutoManager* buildDispatch(GameObject& area, Auto& truck, Factory& factory) {
    auto* slots = box("AutoTimers", &area, {0, 0}, {10, 10});
    auto* manager = slots->AddComponent<AutoManager>();
    auto* slotTemplate = GameObject::Create("AutoTimer", slots, [](GameObject& root) {
        root.Transform().sizeDelta = {80, 60};
        image(root, "truck_slot", kPanel)->SetCornerRadius(10);
        auto* fill = box("Filling", &root, {0, 0}, {80, 60});
        auto* filling = image(*fill, "", Color{0, 0, 0, 0.55f});
        // The dark cover starts at no fill, so a new slot looks clear; the timer gets this image
        // to work with.
        filling->SetFillAmount(0);
        filling->SetRaycastTarget(false);
        root.AddComponent<AutoTimer>()->_filling = filling;
    });
    // The parent stands at zero, so these are canvas units: 1770 - 50 = 1720, and half of the
    // slot's 60 units puts its top edge at 1750, 20 below the money bar.
    slotTemplate->Transform().localPosition = {520, layout::kFactory.Top() - 50, 0};
    slotTemplate->SetActive(false);
    manager->_prefAutoTimer = slotTemplate->GetComponent<AutoTimer>();
    manager->_auto = &truck;
    manager->_factory = &factory;
    return manager;
}

// The factory's upgrade button, dressed in the look that says whether the next level is affordable.
ButtonUpgrade* buildUpgradeButton(GameObject& building) {
    const Vec2 size{200, 70};
    auto* object = box("ButtonUpgrade", &building, {0, -110}, size);
    // The clear image makes the whole button touchable whichever look is shown, while the pictures
    // of the looks take no touches themselves.
    image(*object, "", Color{1, 1, 1, 0});
    auto* upgrade = object->AddComponent<ButtonUpgrade>();
    upgrade->_button = object->AddComponent<engine::Button>();
    // Each row carries the address of the field that receives its root, so a further look needs
    // both a row in the table and a field in ButtonUpgrade.
    struct Look {
        const char* name;
        const char* caption;
        Color color;
        engine::Ref<GameObject>* slot;
    };
    const Look looks[] = {{"Show", "UPGRADE", Color::RGB(190, 150, 70), &upgrade->_rootShow},
                          {"MegaShow", "UPGRADE!", kGold, &upgrade->_rootMegaShow},
                          {"Max", "MAX", Color::RGB(150, 150, 150), &upgrade->_rootMax}};
    for (const Look& look : looks) {
        auto* root = box(look.name, object, {0, 0}, size);
        auto* back = image(*root, "button_upgrade", look.color);
        back->SetCornerRadius(16);
        back->SetRaycastTarget(false);
        label("Label", root, {0, 0}, size, 30)->SetText(look.caption);
        *look.slot = root;
    }
    // Called after the loop, when the roots of all three looks are assigned.
    upgrade->SetShow();
    return upgrade;
}

// The factory is returned with _autoManager still unset: the dispatcher needs the truck, and the
// truck needs this factory. BuildFactoryArea closes that circle.
Factory* buildFactory(GameObject& area, ClawsMover& claws, ThemeManager* themes) {
    const auto& r = layout::kFactory;
    // Against the lift, so that the claws' strip ends behind the building where boxes go in.
    auto* building = box("Factory", &area, {870, r.y + 240}, {300, 300});
    auto* picture = image(*building, std::string(art::FactoryPicture(art::kFactoryLooks[0])));
    auto* factory = building->AddComponent<Factory>();
    // The theme dresses the building, the slab it stands on and the board its counter is written on.
    auto* slab =
        image(*box("FactoryBottom", building, {0, -146}, {316, 26}), art::FactoryBottomPicture(art::kFactoryLooks[0]));
    auto* board = image(*box("CounterFrame", building, {0, 10}, {236, 112}),
                        art::FactoryCounterFramePicture(art::kFactoryLooks[0]));
    for (auto* part : {slab, board}) part->SetRaycastTarget(false);
    // Without a theme manager the pictures of the first look, set above, simply stay.
    if (themes) {
        themes->Factory = picture;
        themes->FactoryBottom = slab;
        themes->BackgroundFrameCounterForFactory = board;
    }
    factory->_countBoxes = label("CountBoxes", building, {0, 40}, {260, 60}, 48);
    factory->_countMoney = label("CountMoney", building, {0, -20}, {260, 50}, 36);

    factory->_buttonUpgrade = buildUpgradeButton(*building);

    // Pushes run from the dock at the building's foot to the truck's tailgate, and vanish there.
    const float dockX = -170, truckX = kRoad.parkX + 60 - building->Transform().localPosition.x;
    // Canvas points lose the building's position (870, 1540) to become offsets: the truck end is
    // 450 + 60 - 870 = -360 and the dock height 1345 - 1540 + 20 = -175. On the canvas a push thus
    // runs from x 700 to 510, inside the parked truck.
    const float dockY = kRoad.y - building->Transform().localPosition.y + 20;
    auto push = std::make_shared<AnimationClip>("box_push", clips::kBoxPush);
    push->AddTrack("", AnimatedProperty::PositionX, {{0, dockX}, {clips::kBoxPush, truckX}});
    // The box stays solid for 1.2 * 0.85 = 1.02 s and fades in the last 0.18 s, when it is nearly
    // at the end of its way.
    push->AddTrack("", AnimatedProperty::GroupAlpha, {{0, 1}, {clips::kBoxPush * 0.85f, 1}, {clips::kBoxPush, 0}});
    Clip pushClip = push;
    engine::Ref<Factory> pushing(factory);
    auto* pushTemplate = GameObject::Create("BoxPush", building, [pushClip, pushing](GameObject& root) {
        root.Transform().sizeDelta = {70, 70};
        // Unseen until the push clip plays, whose first alpha key is 1.
        root.AddComponent<engine::CanvasGroup>()->SetAlpha(0);
        // The box moves left into the truck, so its blur trails to the right, behind it.
        auto* trail = image(*box("Blur", &root, {16, 0}, {70, 70}), "box", Color{1, 1, 1, 0});
        // Added after the trail, so the sharp box is drawn over its own blur.
        auto* body = image(*box("Box", &root, {0, 0}, {70, 70}), "box");
        root.AddComponent<engine::Animation>()->AddClip(pushClip);
        auto* blur = root.AddComponent<BoxMiniHorizontalBlur>();
        blur->_blur = {body, trail};
        blur->_factory = pushing;
        // Loading runs at 0.5 normally and three times that after a tap on the truck.
        blur->_speedForMinBlur = 0.6f;
        // The normal 0.5 lies under the lower bound of 0.6, and 0.5 * 3 = 1.5 lies over this upper
        // one, so the two speeds fall on opposite sides of the range.
        blur->_speedForMaxBlur = 1.4f;
        for (auto* image : {trail, body}) image->SetRaycastTarget(false);
    });
    // The push clip moves only x, so the height of a pushed box comes from this position.
    pushTemplate->Transform().localPosition = {dockX, dockY, 0};
    pushTemplate->SetActive(false);
    factory->_box = pushTemplate->GetComponent<engine::Animation>();
    factory->_boxPush = pushClip;

    // The prices of the boxes pushed into the truck rise over the truck, in the sky left of the building,
    // where a full stack (at most kPriceLabels) stays below the top bar.
    constexpr int kPriceLabels = 5;
    constexpr float kPriceHeight = 56;
    const float priceStartY = kRoad.y + 90 - building->Transform().localPosition.y;
    // The first label is centred at 1345 + 90 = 1435. The fifth stands four steps higher and adds
    // half its own height: 1435 + 56 * 4.5 = 1687, under the bar at 1770. Raising the label count
    // or height too far stops the build here.
    static_assert(kRoad.y + 90 + kPriceHeight * (kPriceLabels - 0.5f) < layout::kTopBar.y);
    auto* prices = box("PriceBoxShower", building, {-330, priceStartY}, {10, 10});
    auto* shower = prices->AddComponent<PriceBoxShower>();
    shower->_sizeBuffer = kPriceLabels;
    // A price is fully visible for 0.6 s and gone at 1 s. The clip changes only the alpha; it has
    // no track for the rise.
    Clip fade = OneTrackClip("price_box_push", clips::kPushPrice, "", AnimatedProperty::ColorA,
                             {{0, 1}, {clips::kPushPrice * 0.6f, 1}, {clips::kPushPrice, 0}});
    auto* priceTemplate = GameObject::Create("Price", prices, [fade](GameObject& root) {
        root.Transform().sizeDelta = {300, kPriceHeight};
        auto* text = root.AddComponent<engine::Text>();
        text->SetFontSize(44);
        text->SetColor(kPriceAmber);
        text->SetRaycastTarget(false);
        // Older prices fade as they rise, so the stack reads newest first.
        auto* player = root.AddComponent<engine::Animation>();
        player->AddClip(fade);
        player->SetPlayAutomatically(true);
    });
    priceTemplate->SetActive(false);
    shower->_price = priceTemplate->GetComponent<engine::Text>();
    shower->_pushPrice = fade;
    factory->_priceSubjectShower = shower;

    factory->_clawsMover = &claws;
    factory->_conveyour = buildConveyor(*building, {dockX - 40, dockY - 45});
    // The lift's link back to the factory, which could not be set while the lift was being built.
    claws._factory = factory;
    return factory;
}

}  // namespace

// The director must already hold its theme manager, because the factory's pictures are registered
// with it during the build.
void BuildFactoryArea(engine::GameObject& canvas, GameDirector& director) {
    auto* area = GameObject::Create("FactoryArea", &canvas);
    // Centred at 430 and 860 wide, the road runs from the screen's left edge to the lift. Its
    // lower edge, 1305 - 20 = 1285, meets the truck's, 1345 - 60.
    auto* road = box("Road", area, {layout::kLift.x / 2, kRoad.y - 40}, {layout::kLift.x, 40});
    image(*road, "road");
    auto* claws = buildLift(*area, canvas);
    auto* factory = buildFactory(*area, *claws, director.ThemeManager());
    auto* truck = buildTruck(*area, *factory);
    factory->_autoManager = buildDispatch(*area, *truck, *factory);
    director._factoryManager = buildTopBar(*area);
}

}  // namespace content
