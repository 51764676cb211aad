#include "content/TestAdsContent.h"

#include <string>

#include "ads/GameAdsManagerBase.h"
#include "ads/TestAdsPanel.h"
#include "ads/TestAdsReadySwitch.h"
#include "content/Layout.h"
#include "content/WindowWidgets.h"

namespace content {
namespace {

// A rewarded placeholder lasts long enough to try closing it early, short enough for a tester's patience.
constexpr double kRewardedSeconds = 5;
constexpr double kInterstitialSeconds = 3;
constexpr float kCenterX = layout::kWidth / 2;

constexpr engine::Color kSwitchColor = engine::Color::RGB(70, 76, 92);

void readySwitch(GameObject& parent, GameAdsManagerBase& ads, engine::Vec2 center, engine::Vec2 size, float fontSize) {
    auto* button = widgets::button("ReadySwitch", &parent, center, size, "", kSwitchColor);
    auto* control = button->gameObject().AddComponent<TestAdsReadySwitch>();
    control->_ads = &ads;
    control->_button = button;
    control->_caption = button->gameObject().Find("Label")->GetComponent<engine::Text>();
    control->_caption->SetFontSize(fontSize);
}

GameObject* testPanel(GameObject& layer, GameAdsManagerBase& ads, const std::string& name, const std::string& title,
                      TestAdsPanel::Kind kind, double seconds) {
    auto* root = box(name, &layer, {0, 0}, {layout::kWidth, layout::kHeight});
    // Opaque, as a video is, and it takes every touch: nothing of the game can be pressed through it.
    panel("Backdrop", root, {kCenterX, layout::kHeight / 2}, {layout::kWidth, layout::kHeight}, Color::RGB(14, 16, 22),
          0);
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
    panelComponent->_closeButton =
        button("Close", root, {layout::kWidth - 150, 1800}, {240, 110}, "\u2715 Close", Color::RGB(90, 96, 110));
    // Flipping it here decides the next advert; this one plays on.
    readySwitch(*root, ads, {260, 1800}, {440, 110}, 40);
    return root;
}

}  // namespace

void BuildTestAdsPanels(GameObject& advertsLayer, GameAdsManagerBase& ads) {
    // Always at hand in test mode: with no advert ready no panel ever shows, so its own switch is out
    // of reach. It sits at the foot of the lift, where nothing of the game takes taps, and under the
    // panels, whose own switch takes its place while an advert plays.
    auto* corner = box("TestAdsCorner", &advertsLayer, {0, 0}, {layout::kWidth, layout::kHeight});
    readySwitch(*corner, ads, {layout::kWidth - 112, 38}, {212, 64}, 26);
    ads._rootTestAdsReward =
        testPanel(advertsLayer, ads, "TestAdsReward", "Rewarded video", TestAdsPanel::Kind::Rewarded, kRewardedSeconds);
    ads._rootTestAdsInter = testPanel(advertsLayer, ads, "TestAdsInter", "Interstitial",
                                      TestAdsPanel::Kind::Interstitial, kInterstitialSeconds);
}

}  // namespace content
