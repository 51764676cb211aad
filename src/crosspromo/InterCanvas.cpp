// The interstitial canvas ("InterCanvas"): built from engine widgets, as the kit ships no art of its own.
#include <string>

#include "crosspromo/InterDisplayer.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::shapes::box;

constexpr float kW = engine::Canvas::kDesignWidth;
constexpr float kH = engine::Canvas::kDesignHeight;
constexpr Vec2 kCornerButton{240, 110};
constexpr float kMargin = 40;

// A hidden corner button with its caption.
engine::Button* cornerButton(const std::string& name, GameObject* parent, float x, const std::string& caption,
                             engine::Ref<engine::Text>* captionOut) {
    // The centre lies 40 + 110 / 2 = 95 units short of kH, which leaves a gap of kMargin between
    // the button and that edge.
    auto* object = box(name, parent, {x, kH - kMargin - kCornerButton.y / 2}, kCornerButton);
    auto* backing = object->AddComponent<engine::Image>();
    backing->SetColor(Color::RGB(30, 30, 36, 0.85f));
    backing->SetCornerRadius(kCornerButton.y / 2);
    auto* label = box("Label", object, {0, 0}, kCornerButton)->AddComponent<engine::Text>();
    label->SetText(caption);
    label->SetFontSize(40);
    label->SetColor(Color::RGB(255, 255, 255));
    // The caption covers the whole button, so it must let touches through to the button behind it.
    label->SetRaycastTarget(false);
    if (captionOut) *captionOut = label;
    // Both buttons start hidden; InterDisplayer activates each one at the moment it also gives it
    // a click handler.
    object->SetActive(false);
    return object->AddComponent<engine::Button>();
}

}  // namespace

// Builds the widgets first and then hands them to the displayer as its scene settings. Nothing
// plays until the caller passes a creative to Init.
InterDisplayer& InterDisplayer::Instantiate() {
    auto* canvas = GameObject::Create("InterCanvas");
    canvas->AddComponent<engine::Canvas>()->SetSortingOrder(kSortingOrder);
    // Shifting the layer by half the design size lets its children use coordinates from 0 to kW
    // and 0 to kH: a child at kW / 2 ends up at -kW / 2 + kW / 2 = 0, the middle.
    auto* layer = box("Layer", canvas, {-kW / 2, -kH / 2}, {kW, kH});
    // The backdrop takes every touch: the game cannot be played past the interstitial.
    box("Backdrop", layer, {kW / 2, kH / 2}, {kW, kH})->AddComponent<engine::Image>()->SetColor(Color::RGB(0, 0, 0));
    auto* video = box("Video", layer, {kW / 2, kH / 2}, {kW, kH});
    auto* picture = video->AddComponent<engine::Image>();
    picture->SetPreserveAspect(true);
    picture->SetColor(Color::RGB(0, 0, 0, 0));  // nothing until the video plays

    auto* displayer = canvas->AddComponent<InterDisplayer>();
    displayer->videoPlayer = video->AddComponent<engine::VideoPlayer>();
    displayer->muteButton = cornerButton("Mute", layer, kMargin + kCornerButton.x / 2, "", &displayer->muteLabel);
    // The caption of this button never changes, so no reference to its label is kept.
    displayer->closeBtn = cornerButton("Close", layer, kW - kMargin - kCornerButton.x / 2, "Close", nullptr);
    return *displayer;
}
