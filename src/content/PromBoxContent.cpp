/*
 * Builds a framed slot with a moving picture inside and hands its frame, player and button to the
 * PromBox component. That component sits on the outer holder, so it stays active when the frame is
 * hidden.
 */
#include "content/PromBoxContent.h"

#include "content/Layout.h"
#include "content/WindowWidgets.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"
#include "ui/PromBox.h"

namespace content {

namespace {

constexpr engine::Vec2 kSlotSize{180, 180};
// Beside the column's top, clear of the bonus buttons.
constexpr engine::Vec2 kSlotCenter{layout::kWidth - 130, 1300};

}  // namespace

void BuildPromBox(engine::GameObject& layer) {
    auto* holder = engine::GameObject::Create("PromBox", &layer);
    auto* box = holder->AddComponent<PromBox>();
    auto* frame = widgets::panel("Frame", holder, kSlotCenter, kSlotSize, widgets::kPanelLight, 20);
    box->rootFrame = &frame->gameObject();
    auto* gif = engine::GameObject::Create("Gif", &frame->gameObject());
    // 180 - 20 = 160 units, which leaves a border of 10 on each side.
    gif->Transform().sizeDelta = {kSlotSize.x - 20, kSlotSize.y - 20};
    gif->AddComponent<engine::Image>()->SetPreserveAspect(true);
    box->contentGif = gif->AddComponent<engine::VideoPlayer>();
    // The button is on the frame, so the border can be tapped as well.
    box->button = frame->gameObject().AddComponent<engine::Button>();
}

}  // namespace content
