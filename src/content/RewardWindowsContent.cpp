/*
 * Fills the game's window list with reward windows cut from one template function.
 * BuildRewardWindows describes each window in a RewardWindowLook and names the data component that
 * goes with it. rewardWindow then builds the frame, the picture and two rows of buttons, hangs a
 * UIRewardWindow controller and the data component on the window's root, and gives the controller
 * the data, the amount texts, the buttons and both rows. Last, it enters the root in the window
 * system under the same id the controller holds.
 */
#include "content/RewardWindowsContent.h"

#include <string>

#include "balance/TimeScaleManager.h"
#include "bonuses/UIRewardWindow.h"
#include "bonuses/UIRewardWindowDataClearFactory.h"
#include "bonuses/UIRewardWindowDataGoldenAnt.h"
#include "bonuses/UIRewardWindowDataLevelUp.h"
#include "bonuses/UIRewardWindowDataMagicAnthill.h"
#include "bonuses/UIRewardWindowDataOfflineBonus.h"
#include "content/StageData.h"
#include "content/WindowWidgets.h"
#include "factory/Factory.h"
#include "ui/ThemeManager.h"
#include "ui/UIWindowSystem.h"

namespace content {
namespace {

constexpr Vec2 kWindowSize{920, 980};
constexpr Vec2 kChoiceSize{380, 170};
constexpr Color kVideoGold = Color::RGB(236, 168, 40);
constexpr Color kNormalGrey = Color::RGB(120, 132, 120);

// The pointers are borrowed, so a text put together at run time must outlive the rewardWindow
// call. An absent picture or caption is an empty string and not null, since rewardWindow reads the
// picture's first character and turns the captions into std::string.
struct RewardWindowLook {
    WindowId id;
    const char* name;
    const char* title;
    const char* text;
    const char* picture;  // a square icon, or an ant ("ant_..."); empty: the first stage's ant, tinted
    Color tint;
    const char* normalCaption;  // under the normal choice's amount
    const char* videoCaption;
};

// Reaches the text through the child named "Label" and does not check the lookup, so the button
// must have a child of that name.
engine::Text* caption(engine::Button& button) {
    auto* text = button.gameObject().Find("Label")->GetComponent<engine::Text>();
    text->SetFontSize(54);
    return text;
}

// A small line under a choice's amount, on the button.
void subCaption(engine::Button& button, const std::string& text) {
    // Without a second line the amount keeps its place in the middle of the button.
    if (text.empty()) return;
    label("Hint", &button.gameObject(), {0, -55}, {kChoiceSize.x, 50}, text, 32, kTitleText);
    // The hint takes the button's lower part, from -80 to -30 of a half height of 85, so the
    // amount moves up to make room for it.
    auto* main = button.gameObject().Find("Label");
    main->Transform().localPosition.y = 20;
}

// Returns the data component, so that the caller can wire in what a single kind of reward needs,
// as is done for the clear factory.
template <typename Data>
Data* rewardWindow(GameObject& parent, UIWindowSystem& system, ThemeManager& themes, const RewardWindowLook& look) {
    auto parts = window(parent, look.name, look.title, kWindowSize, themes);
    auto* body = parts.body;
    bodyText(body, {0, 240}, {820, 200}, look.text, 52, themes);
    // The name is copied into a string of its own, because the vector StageDataEntries returns is
    // gone at the end of this statement.
    const std::string name = *look.picture ? look.picture : StageDataEntries().front().AntPicture;
    // The prefix alone picks the frame: "ant_25" gets the wide 300 by 220, "star" the square 220
    // by 220.
    const bool ant = name.starts_with("ant_");
    picture("Picture", body, {0, 20}, ant ? Vec2{300, 220} : Vec2{220, 220}, name, look.tint);

    auto* controller = parts.root->AddComponent<UIRewardWindow>();
    auto* data = parts.root->AddComponent<Data>();
    controller->_data = data;
    controller->_windowId = look.id;

    // This row and the one without a video sit at the same spot and would overlap if shown
    // together; the controller gets both roots.
    auto* withAds = box("WithAds", body, {0, -300}, {kWindowSize.x, 220});
    // Centres at -210 and 210 with a width of 380 put the buttons at -400 to -20 and 20 to 400,
    // which leaves a gap of 40 between them.
    auto* normal1 = button("WithoutAds_1", withAds, {-210, 0}, kChoiceSize, "", kNormalGrey);
    auto* video = button("WithAds", withAds, {210, 0}, kChoiceSize, "", kVideoGold);
    subCaption(*normal1, look.normalCaption);
    subCaption(*video, look.videoCaption);
    // Comes after subCaption, so that the small line already exists when the button's texts are
    // recoloured.
    recolorTexts(video->gameObject(), kBodyText);
    auto* withoutAds = box("WithoutAds", body, {0, -300}, {kWindowSize.x, 220});
    auto* normal2 = button("WithoutAds_2", withoutAds, {0, 0}, kChoiceSize, "", kStayGreen);
    subCaption(*normal2, look.normalCaption);

    controller->_priceWithoutAds_1 = caption(*normal1);
    controller->_priceWithoutAds_2 = caption(*normal2);
    controller->_priceWithAds = caption(*video);
    controller->_withoutAds_1 = normal1;
    controller->_withoutAds_2 = normal2;
    controller->_withAds = video;
    controller->_rootWithAds = withAds;
    controller->_rootWithoutAds = withoutAds;
    system._windows.push_back({parts.root, look.id});
    return data;
}

constexpr const char* kVideo = "\u25B6 watch video";
constexpr const char* kTake = "take it";
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kMagic = Color::RGB(190, 120, 255);

}  // namespace

void BuildRewardWindows(GameObject& windows, UIWindowSystem& system, ThemeManager& themes, Factory* factory) {
    rewardWindow<UIRewardWindowDataLevelUp>(
        windows, system, themes,
        {WindowId::BonusLevelUp, "BonusLevelUpWindow", "Level Up!", "A new level for the anthill!\nTake your reward.",
         "star", kWhite, kTake, kVideo});
    rewardWindow<UIRewardWindowDataOfflineBonus>(
        windows, system, themes,
        {WindowId::BonusOffline, "BonusOfflineWindow", "Welcome Back!",
         "While you were away\nyour ants earned:", "coin", kWhite, kTake, "\u25B6 x2 with video"});
    // The empty picture name falls back to the first stage's ant, "ant_0", which the magic colour
    // tints.
    rewardWindow<UIRewardWindowDataMagicAnthill>(
        windows, system, themes,
        {WindowId::BonusMagicAnthill, "BonusMagicAnthillWindow", "Magic Anthill",
         "Speed the whole anthill up\nfor 3 minutes!", "", kMagic, kTake, kVideo});
    rewardWindow<UIRewardWindowDataGoldenAnt>(
        windows, system, themes,
        {WindowId::BonusGoldenAnt, "BonusGoldenAntWindow", "Golden Ant", "The golden ant\nbrings you money!",
         kGoldenAntPicture, kWhite, kTake, kVideo});
    auto* clear = rewardWindow<UIRewardWindowDataClearFactory>(
        windows, system, themes,
        {WindowId::BonusClearFactory, "BonusClearFactoryWindow", "Clear Factory",
         "Sell every box\nin the load dock now!", "box", kWhite, kTake, kVideo});
    clear->_factory = factory;
    // The factor is written from the speed constant, so the text follows a change to it; the three
    // minutes are plain text and do not. The string is a local, which keeps its characters alive
    // through the call below.
    const std::string videoBoost = "Watch a video and the anthill\nworks at " +
                                   UIRewardWindowDataMagicAnthill::FactorText(TimeScaleManager::kSpeedUpX4) +
                                   " for 3 minutes!";
    // The empty normal caption makes subCaption leave the normal buttons without a second line.
    rewardWindow<UIRewardWindowDataMagicAnthill_v2>(windows, system, themes,
                                                    {WindowId::BonusMagicAnthill_v2, "BonusMagicAnthillWindow_v2",
                                                     "Magic Anthill", videoBoost.c_str(), "", kMagic, "", kVideo});
    rewardWindow<UIRewardWindowDataGoldenAnt_v2>(
        windows, system, themes,
        {WindowId::BonusGoldenAnt_v2, "BonusGoldenAntWindow_v2", "Golden Ant",
         "Watch a video and the\ngolden ant brings you money!", kGoldenAntPicture, kWhite, "", kVideo});
}

}  // namespace content
