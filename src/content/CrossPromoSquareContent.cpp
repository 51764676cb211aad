#include "content/CrossPromoSquareContent.h"

#include "ads/GameAdsManagerBase.h"
#include "ads/WrpZandrilCPSquare.h"
#include "content/CanvasLayer.h"
#include "content/Layout.h"
#include "content/WindowWidgets.h"
#include "crosspromo/SquareController.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec2;
using namespace widgets;

// The reward windows are 980 high and centred; the square fills the band below them.
constexpr float kBandTop = 450;
constexpr float kBandBottom = 40;
constexpr Vec2 kZoneSize{340, 340};
constexpr float kMaskRim = 8;  // the rim of the mask's pictures
constexpr engine::Color kStampRed = engine::Color::RGB(214, 48, 40);

GameObject* marker(const char* name, GameObject* parent, float y) {
    auto* object = GameObject::Create(name, parent);
    object->Transform().localPosition = {layout::kWidth / 2, y, 0};
    return object;
}

SquareController& squareZone(GameObject& parent) {
    auto* zone = GameObject::Create("SquareZone", &parent);
    zone->Transform().sizeDelta = kZoneSize;
    auto* square = zone->AddComponent<SquareController>();
    panel("Frame", zone, {0, 0}, kZoneSize, kPanelLight, 24);

    // From the top: the game's name, its line, its video in the mask's frame and the call to action. The
    // mask sizes and places itself per creative (it takes the line's place when there is none); the
    // picture fills the frame inside its rim.
    square->videoTitle = label("AppName", zone, {0, 148}, {320, 36}, "", 28, kBodyText);
    square->title = label("Title", zone, {0, 104}, {320, 30}, "", 20, kBodyText);
    auto* mask = GameObject::Create("VideoMask", zone);
    square->videoZone = mask->AddComponent<engine::Image>();
    auto* video = GameObject::Create("Video", mask);
    video->Transform().anchorMin = {0, 0};
    video->Transform().anchorMax = {1, 1};
    video->Transform().sizeDelta = {-2 * kMaskRim, -2 * kMaskRim};
    auto* picture = video->AddComponent<engine::Image>();
    picture->SetPreserveAspect(true);
    picture->SetCornerRadius(10);
    square->videoPlayer = video->AddComponent<engine::VideoPlayer>();
    auto* action = button("CallToAction", zone, {0, -136}, {220, 50}, "", kStayGreen);
    square->redirectionBtn = action;
    square->callToActionTxt = action->gameObject().Find("Label")->GetComponent<engine::Text>();
    square->callToActionTxt->SetFontSize(28);
    auto* stamp = panel("Urgent", zone, {130, 150}, {90, 40}, kStampRed, 12);
    label("Label", &stamp->gameObject(), {0, 0}, {90, 40}, "NEW", 24, kTitleText);
    square->notif = &stamp->gameObject();
    return *square;
}

}  // namespace

void BuildCrossPromoSquare(GameAdsManagerBase& ads) {
    GameObject& layer = CreateCanvasLayer("CrossPromo", 15);
    auto* holder = GameObject::Create("CPSquare", &layer);
    auto* container = GameObject::Create("Container", holder);
    container->Transform().localPosition = {layout::kWidth / 2, (kBandTop + kBandBottom) / 2, 0};
    auto* square = holder->AddComponent<WrpZandrilCPSquare>();
    square->_cont = container;
    square->_top = marker("Top", holder, kBandTop);
    square->_bottom = marker("Bottom", holder, kBandBottom);
    square->_currentSquare = &squareZone(*container);
    ads._cpSquare = square;
}

}  // namespace content
