/*
 * Builds a stage's objects in code and returns builders that can run again for further copies.
 * StageClipSet::Build makes the shared animation clips, and StageTemplate captures them with the
 * wiring and lays out ground, touch area, captions, ant walk, upgrade button and box manager.
 * Child order matters throughout, since later siblings are drawn over earlier ones. Ant, box and
 * price label are nested templates whose components are handed to Stage, BoxManager and
 * PriceSubjectShower. Clip tracks find their targets by child name, so the names here are part of
 * the animation.
 */
#include "content/StageTemplate.h"

#include <algorithm>
#include <string>

#include "content/FactoryClips.h"
#include "content/Layout.h"
#include "content/OneTrackClip.h"
#include "content/StageClips.h"
#include "content/WindowWidgets.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Text.h"
#include "factory/Box.h"
#include "factory/BoxManager.h"
#include "factory/PriceSubjectShower.h"
#include "factory/Subject.h"
#include "stages/Ant.h"
#include "stages/Stage.h"
#include "ui/ButtonUpgrade.h"
#include "ui/DontRotated.h"

namespace content {
namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using widgets::box;

constexpr float kStageWidth = layout::kStageColumn.width;
// Where the box stands, in the stage's units from its centre, and how far it slides onto the lift.
constexpr Vec2 kBoxPosition{kStageWidth / 2 - 70, -40};
// The box stands 70 inside the stage's right edge, so this shift takes its centre half a lift's
// width beyond that edge.
constexpr float kShiftOntoLift = 70 + layout::kLift.width / 2;
// The ants walk in a mirrored frame, so that the end point at the box lies at the smaller x.
constexpr float kStartX = kStageWidth / 2 - 160;   // the stage's left part
// Mirrored, a local x shows at -x: the ants start 160 in from the stage's left edge and end 200 in
// from its right edge, while the box's centre is 70 in.
constexpr float kEndX = -(kStageWidth / 2 - 200);  // just before the box
constexpr float kWalkY = -60;

// Pictures made here let taps through, so that they do not cover the touch areas below them.
// Without a sprite name the image is a plain coloured rectangle.
engine::Image* image(const std::string& name, GameObject* parent, Vec2 position, Vec2 size, Color color,
                     const std::string& sprite = {}) {
    auto* picture = box(name, parent, position, size)->AddComponent<engine::Image>();
    picture->SetColor(color);
    if (!sprite.empty()) picture->SetSprite(sprite);
    picture->SetRaycastTarget(false);
    return picture;
}

engine::Text* text(const std::string& name, GameObject* parent, Vec2 position, Vec2 size, float fontSize,
                   engine::TextAlign align = engine::TextAlign::MiddleLeft) {
    auto* label = widgets::label(name, parent, position, size, "", fontSize, Color::RGB(60, 40, 20));
    label->SetAlignment(align);
    return label;
}

// The look is built hidden and stored in the given slot, through which ButtonUpgrade reaches it.
void buildLook(GameObject* parent, const std::string& name, const std::string& caption, Color color,
               engine::Ref<GameObject>& slot) {
    auto* look = box(name, parent, {0, 0}, {150, 80});
    image("Panel", look, {0, 0}, {150, 80}, color)->SetCornerRadius(16);
    text("Caption", look, {0, 0}, {150, 80}, 32, engine::TextAlign::MiddleCenter)->SetText(caption);
    look->SetActive(false);
    slot = look;
}

void buildUpgradeButton(Stage& stage, GameObject* parent) {
    // StageOffersContent.cpp repeats this place and size to aim the tutorial hand, so change both
    // together.
    auto* object = box("ButtonUpgrade", parent, {-kStageWidth / 2 + 105, 25}, {150, 80});
    // Fully transparent, it is there to catch the taps, as the panels of the looks are made by
    // image() and let them through.
    auto* hit = object->AddComponent<engine::Image>();
    hit->SetColor({1, 1, 1, 0});
    auto* upgrade = object->AddComponent<ButtonUpgrade>();
    upgrade->_button = object->AddComponent<engine::Button>();
    buildLook(object, "Show", "UP", Color::RGB(120, 170, 90), upgrade->_rootShow);
    buildLook(object, "MegaShow", "UP!", Color::RGB(90, 210, 60), upgrade->_rootMegaShow);
    buildLook(object, "Max", "MAX", Color::RGB(150, 150, 150), upgrade->_rootMax);
    buildLook(object, "PrestigeReset", "RESET", Color::RGB(230, 180, 40), upgrade->_prestige_rootReset);
    // Comes after the four looks are in their slots, since each of them was left hidden.
    upgrade->SetShow();
    stage._buttonUpgrade = upgrade;
}

// The ant's builder keeps its own copies of the clips and the swatch reference, so it does not
// depend on this function's locals when it runs later.
void buildAnt(Stage& stage, GameObject* walk, const StageClipSet& clips, engine::Ref<engine::Image> shadowSwatch) {
    auto* antObject = GameObject::Create("Ant", walk, [clips, shadowSwatch](GameObject& root) {
        root.Transform().sizeDelta = {100, 80};
        // Read when the builder runs, so an ant takes the colour the swatch has at that moment;
        // with no swatch it takes kAntShadow.
        const engine::Image* swatch = shadowSwatch.get();
        image("Shadow", &root, {0, -36}, {84, 18}, swatch ? swatch->Color() : kAntShadow)->SetCornerRadius(9);
        auto* ant = root.AddComponent<Ant>();
        // The nod plays from the ant's root, and its track looks for "Visible/Visual", so the two
        // boxes below must keep those names and that nesting.
        auto* stop = root.AddComponent<engine::Animation>();
        stop->AddClip(clips.antStop);
        ant->_stopWhole = clips.antStop;
        ant->_throwSubject = clips.throwSubject;
        ant->_antJump = clips.antJump;
        auto* visible = box("Visible", &root, {0, 0}, {100, 80});
        ant->_rootAntVisible = visible;
        auto* visual = box("Visual", visible, {0, 0}, {100, 80});
        auto* picture = visual->AddComponent<engine::Image>();
        picture->SetRaycastTarget(false);  // untinted: each stage's ant has its own colours
        auto* animator = visual->AddComponent<engine::Animator>();
        // The walk's speed is scaled by the "MultSpeed" parameter, while the jump has none and
        // runs at its own pace. Both clips move the visual's own y, which is why they are states
        // of one animator.
        animator->AddState(clips.antWalk->Name(), clips.antWalk, 1, "MultSpeed");
        animator->AddState("AntJump", clips.antJump);
        ant->_visualDefault = visual;
        // The place equals the first keys of the throw clip, x 10 and y 55, so a thrown subject
        // leaves from where it was carried. It hangs beside the visual and not under it, so the
        // step and the hop do not move it.
        ant->_subjectDefaultRT = box("SubjectPlace", visible, {10, 55}, {60, 60});
    });
    antObject->Transform().localPosition = {kStartX, kWalkY, 0};
    stage._prefAnt = antObject->GetComponent<Ant>();
}

void buildBox(BoxManager& manager, GameObject* parent) {
    // The boxes of a stage all play the same four clips: they are built once, here, and shared.
    const float x = kBoxPosition.x, y = kBoxPosition.y;
    auto show = std::make_shared<AnimationClip>("BoxShow", clips::kBoxShow);
    show->AddTrack("", AnimatedProperty::ScaleY, {{0, 0}, {clips::kBoxShow, 1}});
    auto close = std::make_shared<AnimationClip>("BoxClose", clips::kBoxClose);
    // The box bulges to 1.08 of its width halfway through and is back at its true width at the
    // end.
    close->AddTrack("", AnimatedProperty::ScaleX, {{0, 1}, {clips::kBoxClose / 2, 1.08f}, {clips::kBoxClose, 1}});
    auto shift = std::make_shared<AnimationClip>("ShiftRight", clips::kShiftRight);
    // The keys are positions and not offsets, so they start from kBoxPosition, where the box is
    // placed below; the two must agree or the box would jump as the slide begins. The y track is
    // flat and keeps the box level.
    shift->AddTrack("", AnimatedProperty::PositionX, {{0, x}, {clips::kShiftRight, x + kShiftOntoLift}});
    shift->AddTrack("", AnimatedProperty::PositionY, {{0, y}, {clips::kShiftRight, y}});
    auto open = std::make_shared<AnimationClip>("OpenTop", clips::kOpenTop);
    open->AddTrack("", AnimatedProperty::Rotation, {{0, 0}, {clips::kOpenTop, 80}});
    using Clip = std::shared_ptr<const AnimationClip>;
    // The clips are captured as pointers to const, so boxes that share them cannot alter each
    // other's keys.
    auto* boxObject = GameObject::Create(
        "Box", parent,
        [show = Clip(show), close = Clip(close), shift = Clip(shift), open = Clip(open)](GameObject& root) {
            root.Transform().sizeDelta = {110, 100};
            auto* boxPart = root.AddComponent<Box>();
            auto* body = root.AddComponent<engine::Animation>();
            body->AddClip(show);
            body->AddClip(close);
            body->AddClip(shift);
            boxPart->_animation = body;
            boxPart->_boxShow = show;
            boxPart->_boxClose = close;
            boxPart->_shiftRight = shift;

            // The blur trails below the box as it rides up, behind it, and only once the lift runs faster
            // than at rest (a lift at rest runs at 50 units a second at the first factory level, five times that on a strong drag).
            auto* blur = image("Blur", &root, {0, -22}, {110, 100}, Color{1, 1, 1, 0}, "box");
            // Created after the blur so that it is drawn over it.
            auto* outline = image("BoxRect", &root, {0, 0}, {110, 100}, Color{}, "box");
            boxPart->_boxRect = &outline->gameObject();
            boxPart->_blur = {outline, blur};
            // At rest the first level's 50 stays under the 60 where the blur begins, and the 250
            // of a strong drag is past the 240 of its full strength.
            boxPart->_speedForMinBlur = 60;
            boxPart->_speedForMaxBlur = 240;
            // Starts with no width and is pinned at its left end, so that widening to 90 fills it
            // rightwards from -45 to 45, inside the box's 110.
            auto* fill = image("Filling", &root, {-45, -40}, {0, 10}, Color::RGB(90, 200, 70));
            fill->gameObject().Transform().pivot = {0, 0.5f};
            boxPart->_fillingProugress = &fill->gameObject();
            boxPart->_floatWidthOfFilling = 90;

            // Hinged at its left end, so that opening swings it up like a flap.
            auto* lid = image("Lid", &root, {-58, 50}, {116, 20}, Color{}, "box_lid");
            lid->gameObject().Transform().pivot = {0, 0.5f};
            auto* lidPlayer = lid->gameObject().AddComponent<engine::Animation>();
            lidPlayer->AddClip(open);
            boxPart->_top = lidPlayer;
            boxPart->_openTop = open;
        });
    boxObject->Transform().localPosition = {kBoxPosition.x, kBoxPosition.y, 0};
    manager._prefBox = boxObject->GetComponent<Box>();
}

void buildPriceShower(BoxManager& manager, GameObject* parent, const StageClipSet& clips) {
    // Over the box and left of it enough for the widest price to stay inside the stage.
    constexpr Vec2 kLabel{200, 50};
    // The box's x is 70 in from the stage's right edge, but a label 200 wide with a margin of 10
    // needs its centre 110 in. The smaller x wins, so here the label decides.
    const float x = std::min(kBoxPosition.x, kStageWidth / 2 - kLabel.x / 2 - 10);
    auto* showerObject = box("PriceSubjectShower", parent, {x, kBoxPosition.y + 80}, {kLabel.x, 60});
    auto* shower = showerObject->AddComponent<PriceSubjectShower>();
    // The time a label takes to rise by its own height: 0.8 * 50 / 70, about 0.57 seconds. A
    // second label begun sooner would overlap the first.
    shower->_mergeSeconds = clips::kSubjectPrice * kLabel.y / clips::kSubjectPriceRise;
    auto priceClip = clips.subjectPrice;
    auto* label = GameObject::Create("Price", showerObject, [priceClip, kLabel](GameObject& root) {
        root.Transform().sizeDelta = kLabel;
        auto* price = root.AddComponent<engine::Text>();
        price->SetFontSize(36);
        price->SetAlignment(engine::TextAlign::MiddleCenter);
        price->SetColor(Color::RGB(40, 140, 30));
        price->SetRaycastTarget(false);
        auto* player = root.AddComponent<engine::Animation>();
        player->AddClip(priceClip);
        // The clip starts along with the label, so a new copy rises and fades without a separate
        // call to play it.
        player->SetPlayAutomatically(true);
    });
    shower->_price = label->GetComponent<engine::Text>();
    shower->_pushPrice = clips.subjectPrice;
    auto* coins = box("Coins", showerObject, {0, -40}, {10, 10})->AddComponent<engine::ParticleBurst>();
    coins->Config().sprite = engine::SpriteLibrary::Get("coin");
    coins->Config().startColor = Color::RGB(250, 200, 40);
    // The same colour with no alpha, so the coins fade out and keep their hue.
    coins->Config().endColor = Color::RGB(250, 200, 40, 0);
    coins->Config().lifetime = 0.6f;
    coins->Config().startSize = 24;
    coins->Config().endSize = 12;
    shower->_rootPsMoney = &coins->gameObject();
    manager._priceSubjectShower = shower;
}

}  // namespace

// The price shower is built after the box, so prices and coins are drawn over it. The claws and
// the conveyour are passed on from the wiring just as they come.
BoxManager* BuildBoxManager(GameObject& stageRoot, const StageTemplateWiring& wiring, const StageClipSet& clips) {
    auto* object = box("BoxManager", &stageRoot, {0, 0}, {kStageWidth, layout::kStageHeight});
    auto* manager = object->AddComponent<BoxManager>();
    manager->_claws = wiring.claws;
    manager->_conveyour = wiring.conveyour;
    buildBox(*manager, object);
    buildPriceShower(*manager, object, clips);
    return manager;
}

// Copies of the returned set share the same clips, so one call can serve the stage template and
// the subject templates alike.
StageClipSet StageClipSet::Build() {
    using engine::WrapMode;
    StageClipSet set;
    // The first and last keys are both 0, so the loop closes without a jerk.
    set.antWalk = OneTrackClip("AntWalk", clips::kAntWalk, "", AnimatedProperty::PositionY,
                               {{0, 0}, {clips::kAntWalk / 2, 6}, {clips::kAntWalk, 0}}, WrapMode::Loop);
    set.antJump = OneTrackClip("AntJump", clips::kAntJump, "", AnimatedProperty::PositionY,
                               {{0, 0}, {clips::kAntJump / 2, 25}, {clips::kAntJump, 0}}, WrapMode::Once);
    // The path starts from the ant's root, where the player sits, and must match the names given
    // in buildAnt.
    set.antStop = OneTrackClip("AntStop", clips::kAntStop, "Visible/Visual", AnimatedProperty::Rotation,
                               {{0, 0}, {clips::kAntStop / 2, -8}, {clips::kAntStop, 0}}, WrapMode::Once);
    auto throwClip = std::make_shared<AnimationClip>("ThrowSubject", clips::kThrowSubject);
    throwClip->AddTrack("", AnimatedProperty::PositionX, {{0, 10}, {clips::kThrowSubject, 90}});
    // The subject rises from 55 to 110 in the first 0.2 seconds and drops to 30 in the next 0.2,
    // while x runs evenly from 10 to 90.
    throwClip->AddTrack("", AnimatedProperty::PositionY,
                        {{0, 55}, {clips::kThrowSubject / 2, 110}, {clips::kThrowSubject, 30}});
    set.throwSubject = throwClip;
    auto price = std::make_shared<AnimationClip>("PushPrice", clips::kSubjectPrice);
    price->AddTrack("", AnimatedProperty::PositionY, {{0, 0}, {clips::kSubjectPrice, clips::kSubjectPriceRise}});
    // The label stays opaque for 0.48 of its 0.8 seconds, so that the price can be read, and fades
    // over the rest.
    price->AddTrack("", AnimatedProperty::ColorA,
                    {{0, 1}, {clips::kSubjectPrice * 0.6f, 1}, {clips::kSubjectPrice, 0}});
    set.subjectPrice = price;
    return set;
}

// Wiring and clips are captured by value, since the builder is used after this function has
// returned.
engine::GameObject::Builder StageTemplate(StageTemplateWiring wiring, const StageClipSet& clips) {
    return [wiring, clips](GameObject& root) {
        root.Transform().sizeDelta = {kStageWidth, layout::kStageHeight};
        auto* stage = root.AddComponent<Stage>();
        stage->_rectOfStage = &root;
        auto* back = root.AddComponent<engine::Image>();
        back->SetColor(Color::RGB(222, 190, 140));
        back->SetRaycastTarget(false);

        image("Ground", &root, {0, -layout::kStageHeight / 2 + 20}, {kStageWidth, 40}, Color::RGB(150, 105, 60));
        // Taps anywhere on the stage hurry its ants; drags pass through to the column's scroll view.
        auto* touch = box("TouchHandler", &root, {0, 0}, {kStageWidth, layout::kStageHeight});
        // The clear image gives the button its area. It is made before the upgrade button, which
        // therefore lies on top and gets the taps on its own spot.
        touch->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
        stage->Listen(touch->AddComponent<engine::Button>()->OnClick(), [stage] { stage->OnAntSpeedUp(); });

        stage->_numberStage = text("NumberStage", &root, {-kStageWidth / 2 + 130, 95}, {200, 50}, 34);
        stage->_nameOfSubject = text("NameOfSubject", &root, {40, 95}, {420, 50}, 34, engine::TextAlign::MiddleCenter);
        stage->_lockIcon =
            &image("LockIcon", &root, {0, -20}, {90, 110}, Color::RGB(90, 90, 100), "lock")->gameObject();
        stage->_prestige_achIcon = image("PrestigeIcon", &root, {-kStageWidth / 2 + 250, 95}, {50, 50}, Color{});

        auto* walk = box("Walk", &root, {0, 0}, {kStageWidth, layout::kStageHeight});
        // The flip covers what hangs under this box, the ants' pictures included. The captions,
        // the upgrade button and the box manager are children of the root, so their texts read the
        // right way round.
        walk->Transform().localScale = {-1, 1, 1};
        stage->_startPosAnt = box("StartPos", walk, {kStartX, kWalkY}, {10, 10});
        stage->_endPosAnt = box("EndPos", walk, {kEndX, kWalkY}, {10, 10});
        // BackShadow comes before the ant and FrontShadow after it, which puts one behind the ant
        // template and the other in front of it.
        stage->_backShadow = box("BackShadow", walk, {0, 0}, {kStageWidth, layout::kStageHeight});
        buildAnt(*stage, walk, clips, wiring.antShadow);
        stage->_fronShadow = box("FrontShadow", walk, {0, 0}, {kStageWidth, layout::kStageHeight});
        // The ants wait for their turn under the upgrade button: it is drawn over them.
        buildUpgradeButton(*stage, &root);

        // Added after the walk and the upgrade button, so the box and its prices are drawn over
        // both.
        stage->_boxManager = BuildBoxManager(root, wiring, clips);
    };
}

// The index serves only to name the object; the sprites come from the entry, which the builder
// copies so that it does not rely on the caller's vector.
engine::GameObject* BuildSubjectTemplate(engine::GameObject& parent, int index, const StageDataEntry& entry,
                                         const StageClipSet& clips) {
    auto throwClip = clips.throwSubject;
    return GameObject::Create("Subject_" + std::to_string(index), &parent, [entry, throwClip](GameObject& root) {
        root.Transform().sizeDelta = {60, 60};
        auto* subject = root.AddComponent<Subject>();
        subject->_rt = &root;
        root.AddComponent<DontRotated>();  // a carried or thrown subject stays upright whatever its ant does
        auto* player = root.AddComponent<engine::Animation>();
        player->AddClip(throwClip);
        subject->_anim = player;
        // The throw clip moves the subject's root, and the pictures hang under this child, so
        // scaling them leaves the flight path alone.
        auto* scaled = box("Root", &root, {0, 0}, {60, 60});
        subject->_root = scaled;
        // The variants lie on one another in the entry's order, so position v in _variants is the
        // sprite whose name ends in that number. The preview comes last, in the same place.
        for (const auto& variant : entry.SubjectVariants) {
            subject->_variants.emplace_back(image(variant, scaled, {0, 0}, {60, 60}, Color{}, variant));
        }
        subject->_preview = image("Preview", scaled, {0, 0}, {60, 60}, Color{}, entry.SubjectPreview);
    });
}

}  // namespace content
