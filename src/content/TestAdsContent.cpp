#include "content/TestAdsContent.h"

#include <string>

#include "ads/GameAdsManagerBase.h"
#include "ads/TestAdsPanel.h"
#include "content/Layout.h"
#include "content/WindowWidgets.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using namespace widgets;

// A rewarded placeholder lasts long enough to try closing it early, short enough for a tester's patience.
constexpr double kRewardedSeconds = 5;
constexpr double kInterstitialSeconds = 3;
constexpr float kCenterX = layout::kWidth / 2;

GameObject* testPanel(GameObject& layer, const std::string& name, const std::string& title, TestAdsPanel::Kind kind,
                      double seconds) {
    auto* root = box(name, &layer, {0, 0}, {layout::kWidth, layout::kHeight});
    // The backdrop takes every touch: nothing of the game can be pressed through an advert.
    panel("Backdrop", root, {kCenterX, layout::kHeight / 2}, {layout::kWidth, layout::kHeight}, Color::RGB(14, 16, 22, 0.97f), 0);
    label("Title", root, {kCenterX, 1560}, {1000, 110}, title, 84, kTitleText);
    label("Subtitle", root, {kCenterX, 1460}, {1000, 70}, "Test advert", 44, Color::RGB(150, 160, 175));
    auto* screen = panel("Screen", root, {kCenterX, 1060}, {900, 506}, Color::RGB(40, 46, 60), 24);
    label("Play", &screen->gameObject(), {0, 0}, {300, 300}, "\u25B6", 220, Color::RGB(90, 100, 120));

    auto* panelComponent = root->AddComponent<TestAdsPanel>();
    panelComponent->_kind = kind;
    panelComponent->_countdownSeconds = seconds;
    auto* track = panel("ProgressTrack", root, {kCenterX, 740}, {820, 28}, Color::RGB(60, 66, 80), 14);
    auto* fill = panel("Progress", &track->gameObject(), {0, 0}, {820, 28}, kStayGreen, 14);
    fill->SetFillMethod(engine::FillMethod::Horizontal);
    fill->SetFillAmount(0);
    fill->SetRaycastTarget(false);
    track->SetRaycastTarget(false);
    panelComponent->_progress = fill;
    panelComponent->_countdownText = label("Countdown", root, {kCenterX, 620}, {1000, 100}, "", 70, kTitleText);
    panelComponent->_hintText = label("Hint", root, {kCenterX, 530}, {1000, 70}, "", 42, Color::RGB(190, 196, 206));
    panelComponent->_closeButton = button("Close", root, {layout::kWidth - 150, 1800}, {240, 110}, "\u2715 Close", Color::RGB(90, 96, 110));
    return root;
}

}  // namespace

void BuildTestAdsPanels(GameObject& advertsLayer, GameAdsManagerBase& ads) {
    ads._rootTestAdsReward = testPanel(advertsLayer, "TestAdsReward", "Rewarded video", TestAdsPanel::Kind::Rewarded, kRewardedSeconds);
    ads._rootTestAdsInter = testPanel(advertsLayer, "TestAdsInter", "Interstitial", TestAdsPanel::Kind::Interstitial, kInterstitialSeconds);
}

}  // namespace content
