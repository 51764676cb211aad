// The consent canvas ("GDPR/GDPRCanvas"): built from engine widgets, as the bundle ships no art of its own.
#include <memory>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Sprite.h"
#include "plexa/GDPRController.h"

namespace Plexa {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::shapes::box;
using engine::shapes::panel;

// Over the game's canvases, under the mediation SDK's own.
constexpr int kSortingOrder = 900;
// The layer, the backdrop and the popup are placed in these design units, not in screen pixels.
constexpr float kW = engine::Canvas::kDesignWidth;
constexpr float kH = engine::Canvas::kDesignHeight;
// Below GDPRController::kScalingWidth, so SetPopupScaling shrinks the popup when the controller
// starts.
constexpr float kPopupWidth = 1000;

// Makes a wrapped text that ignores touches, so that a label lying on a button does not take the
// tap meant for it.
engine::Text* label(const std::string& name, GameObject* parent, Vec2 center, Vec2 size, const std::string& text,
                    float fontSize, Color color) {
    auto* written = box(name, parent, center, size)->AddComponent<engine::Text>();
    written->SetText(text);
    written->SetFontSize(fontSize);
    written->SetColor(color);
    written->SetWrap(true);
    written->SetRaycastTarget(false);
    return written;
}

// The two button pictures, made once: a green and a grey pill.
void ensureSprites() {
    for (const auto& [name, color] :
         {std::pair{GDPRController::kOkSprite, 0xFF3FA34Du}, std::pair{GDPRController::kOkGreySprite, 0xFF8A8F98u}}) {
        // A second popup finds both names in the library and reuses the sprites.
        if (engine::SpriteLibrary::Get(name)) continue;
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = name;
        sprite->width = 8;
        sprite->height = 8;
        // 64 is width times height, 8 by 8; change all three together.
        sprite->pixels.assign(64, color);
        engine::SpriteLibrary::Add(sprite);
    }
}

// An on/off slider: a tap anywhere on its row flips it.
engine::Slider* toggle(GDPRController& controller, GameObject* parent, float y, const std::string& text,
                       engine::Ref<engine::Image>& fillOut) {
    auto* row = box("Row", parent, {0, y}, {kPopupWidth - 80, 150});
    // The row is 920 wide and centred on 0. The text spans -230 to 450 and the track below -440 to
    // -300, which leaves a gap of 70 between them.
    label("Text", row, {110, 0}, {kPopupWidth - 320, 150}, text, 36, Color::RGB(40, 44, 52));
    auto* track = panel("Slider", row, {-(kPopupWidth - 80) / 2 + 90, 0}, {140, 64}, Color::RGB(200, 204, 212), 32);
    auto* fill = panel("Fill", &track->gameObject(), {0, 0}, {140, 64}, Color::RGB(63, 163, 77), 32);
    // The fill has the track's full size and shows its state by the filled share alone: 0 for off,
    // and 1 once ChangeSliderBg is told it is on.
    fill->SetFillMethod(engine::FillMethod::Horizontal);
    fill->SetFillAmount(0);
    fill->SetRaycastTarget(false);
    // This writes the controller's own field, which must be set before Instantiate calls
    // ValueChangeCheck, or the fill would be skipped there.
    fillOut = fill;
    auto* slider = track->gameObject().AddComponent<engine::Slider>();
    // Whole numbers keep the value at exactly 0 or 1, which the controller's comparisons with 1
    // rely on.
    slider->SetWholeNumbers(true);
    // A tap flips it, a drag does nothing: the row's button takes the pointer.
    slider->SetInteractable(false);
    // Alpha 0 makes the panel invisible; it covers the whole 920 by 150 row, so the text can be
    // tapped as well as the track.
    auto* hit = panel("Tap", row, {0, 0}, {kPopupWidth - 80, 150}, Color::RGB(0, 0, 0, 0), 0);
    auto* button = hit->gameObject().AddComponent<engine::Button>();
    // The listeners test these references on each call instead of holding bare pointers, so an
    // event that comes after the popup has gone does nothing.
    engine::Ref<GDPRController> owner(&controller);
    engine::Ref<engine::Slider> target(slider);
    // The tap only changes the slider's value. The fills, the warning and the validate button
    // follow from the value-changed listener below.
    controller.Listen(button->OnClick(), [owner, target] {
        if (owner && target) owner->SliderClick(*target);
    });
    controller.Listen(slider->OnValueChanged(), [owner](float) {
        if (owner) owner->ValueChangeCheck();
    });
    return slider;
}

}  // namespace

// Builds the whole popup in code and fills in the controller's fields. The rows get their
// listeners here, while the link and the validate button get theirs in the controller's Start. The
// sprites must exist before the closing ValueChangeCheck, because a sprite that is not found
// leaves the button's picture unchanged.
GDPRController& GDPRController::Instantiate() {
    ensureSprites();
    auto* canvas = GameObject::Create("GDPRCanvas");
    canvas->AddComponent<engine::Canvas>()->SetSortingOrder(kSortingOrder);
    auto* layer = GameObject::Create("Layer", canvas);
    // Shifts the layer by half the design size, so that a child at {kW / 2, kH / 2} sits in the
    // middle of the canvas.
    layer->Transform().localPosition = {-kW / 2, -kH / 2, 0};
    layer->Transform().sizeDelta = {kW, kH};
    // The backdrop takes every touch: the game cannot be played past the question.
    panel("Backdrop", layer, {kW / 2, kH / 2}, {kW, kH}, Color::RGB(0, 0, 0, 0.7f), 0);
    auto* popup = panel("Popup", layer, {kW / 2, kH / 2}, {kPopupWidth, 1200}, Color::RGB(245, 246, 250), 40);
    auto* body = &popup->gameObject();
    label("Title", body, {0, 500}, {kPopupWidth - 80, 110}, "Your privacy", 64, Color::RGB(30, 34, 44));
    label("Body", body, {0, 330}, {kPopupWidth - 100, 230},
          "We and our partners use your device's identifiers to show adverts and to measure how the game is "
          "played. Please confirm both points to continue.",
          34, Color::RGB(60, 64, 74));

    // The controller comes before the rows because toggle registers its listeners through it. It
    // sits on the canvas object itself, so destroying its game object in ValidateClick takes the
    // whole popup away.
    auto* controller = canvas->AddComponent<GDPRController>();
    controller->popupTransform = body;
    controller->confirmSlider =
        toggle(*controller, body, 130, "I confirm that I am 16 years of age or older", controller->confirmSliderFill);
    controller->consentSlider =
        toggle(*controller, body, -40, "I agree to the processing of my data for adverts and analytics",
               controller->consentSliderFill);
    controller->warningText = label("Warning", body, {0, -180}, {kPopupWidth - 80, 70},
                                    "Both points are needed to play", 34, Color::RGB(200, 60, 50));
    // The labels ignore touches, so this invisible panel gives the link its 500 by 80 tap area.
    auto* link = panel("PrivacyLink", body, {0, -290}, {500, 80}, Color::RGB(0, 0, 0, 0), 0);
    label("Label", &link->gameObject(), {0, 0}, {500, 80}, "Privacy policy", 38, Color::RGB(40, 90, 200));
    controller->privatePolicyLink = link->gameObject().AddComponent<engine::Button>();
    auto* ok = panel("Validate", body, {0, -460}, {560, 130}, Color::RGB(255, 255, 255), 40);
    label("Label", &ok->gameObject(), {0, 0}, {560, 130}, "Accept and play", 48, Color::RGB(255, 255, 255));
    // The button must share its object with the panel's image, since ChangeButtonAsset looks for
    // the image there.
    controller->validateBtn = ok->gameObject().AddComponent<engine::Button>();
    // The initial state is what the sliders' values give.
    controller->ValueChangeCheck();
    // The scene owns the popup; the reference must not be used after ValidateClick has destroyed
    // it.
    return *controller;
}

}  // namespace Plexa
