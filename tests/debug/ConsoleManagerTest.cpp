// The developer console: theme and sizes stored at once and shown with one decimal, the money field,
// the level and stage cheats, the resets and Apply.
#include <cmath>
#include <string>

#include "ads/SDKs.h"
#include "content/Scenes.h"
#include "debug/DebugTools.h"
#include "debug/DebugToolsGame.h"
#include "engine/Application.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "ui/ThemeManager.h"

namespace tw::test {
namespace {

// The scene is booted in SetUp, after the base constructor has asked for the tools. Booting before
// that request would give a scene without a ConsoleManager to find.
class ConsoleManagerTest : public DebugToolsGame {
protected:
    void SetUp() override {
        BootIntoGame();
        Step();
    }
    static ConsoleManager& Console() { return Tool<ConsoleManager>(); }
    static int ThemeCount() { return static_cast<int>(GameDirector::Instance()->ThemeManager()->Themes().size()); }
    // The index is not checked, so pass one below ThemeCount().
    static std::string ThemeName(int index) { return GameDirector::Instance()->ThemeManager()->Themes()[index].Name; }
};

using DebugToolsSwitchTest = GameFixture;

// Built on the plain GameFixture, because DebugToolsGame requests the tools itself and would spoil
// the rows where they have to be absent.
TEST_F(DebugToolsSwitchTest, TheToolsAreInTheSceneOnlyWhenAskedFor) {
    struct Case {
        bool flag;
        int setting;  // -1: no setting
        bool present;
    };
    // Either the flag or a setting of 1 is enough to bring the tools in; a setting of 0 counts the
    // same as no setting when the flag is off.
    for (const Case c : {Case{false, -1, false}, Case{true, -1, true}, Case{false, 1, true}, Case{false, 0, false}}) {
        // Each row starts from a clean process state. DebugTools::Reset comes before SetRequested,
        // so that the request of the previous row cannot linger, and flag and setting are both in
        // place before the boot that acts on them.
        engine::World::Get().Reset();
        content::RegisterScenes();
        SDKs::Destroy();
        engine::Settings::DeleteAll();
        DebugTools::Reset();
        DebugTools::SetRequested(c.flag);
        // With -1 the key is left out altogether, which is a different case from a stored 0.
        if (c.setting >= 0) engine::Settings::SetInt(DebugTools::kSettingKey, c.setting);
        BootIntoGame();
        Step();
        EXPECT_EQ(engine::World::Get().FindObjectOfType<ConsoleManager>() != nullptr, c.present)
            << "flag " << c.flag << ", setting " << c.setting;
        EXPECT_EQ(engine::World::Get().FindObjectOfType<DeveloperMenu>() != nullptr, c.present);
    }
    // Settings and the request outlive the world, so they are cleared for the tests that run after
    // this one in the same process.
    engine::Settings::DeleteAll();
    DebugTools::Reset();
}

TEST_F(ConsoleManagerTest, StartsHiddenShowingTheSavedThemeAndSizes) {
    EXPECT_FALSE(Console().IsOpen());
    EXPECT_FALSE(Tool<ConsoleOrderSubjects>().IsShown());
    EXPECT_EQ(Console().ValueTheme(), ThemeName(GDAnts::Data().CurrentThemeIndex));
    // On a fresh save the two sizes differ: ants start at 1.0 and subjects at 1.1.
    EXPECT_EQ(Console().ValueSizeAnt(), "1.0");
    EXPECT_EQ(Console().ValueSizeSubject(), "1.1");
}

TEST_F(ConsoleManagerTest, ThemeButtonsWrapAroundTheList) {
    const int last = ThemeCount() - 1;
    // With a single theme there would be no index 1 to start from and no step to see.
    ASSERT_GE(last, 1);
    struct Case {
        int saved;
        int step;
        int expected;
    };
    // The modulo covers a list of exactly two themes, where a step on from 1 wraps to 0; with
    // three or more it gives 2. The saved -3 ends where a step back from 0 would, on the last
    // theme.
    for (const Case c : {Case{0, -1, last}, Case{last, +1, 0}, Case{1, +1, 2 % ThemeCount()}, Case{1, -1, 0},
                         // A saved index beyond the list counts as the theme in use, the last one.
                         Case{last + 5, +1, 0}, Case{-3, -1, last}}) {
        GDAnts::Data().CurrentThemeIndex = c.saved;
        c.step < 0 ? Console().OnPrevTheme() : Console().OnNextTheme();
        EXPECT_EQ(GDAnts::Data().CurrentThemeIndex, c.expected) << "from " << c.saved << " step " << c.step;
        EXPECT_EQ(Console().ValueTheme(), ThemeName(c.expected));
    }
}

TEST_F(ConsoleManagerTest, SizesMoveByATenthWithinTheirLimits) {
    struct Case {
        bool ant;
        float start;
        int step;
        float expected;
        const char* shown;
    };
    // The range is 0.1 to 3.0 for both sizes. A step that would pass a limit stops on it: 2.95 +
    // 0.1 gives 3.05 and becomes 3.0, while 0.1 - 0.1 stays at 0.1.
    for (const Case c :
         {Case{true, 3.0f, +1, 3.0f, "3.0"}, Case{true, 0.1f, -1, 0.1f, "0.1"}, Case{true, 1.0f, +1, 1.1f, "1.1"},
          Case{true, 2.95f, +1, 3.0f, "3.0"}, Case{false, 1.1f, -1, 1.0f, "1.0"}, Case{false, 3.0f, +1, 3.0f, "3.0"},
          Case{false, 0.1f, -1, 0.1f, "0.1"}}) {
        auto& data = GDAnts::Data();
        // A reference into the live data, so the value checked below is the one the button handler
        // wrote.
        float& size = c.ant ? data.SizeAnt : data.SizeSubject;
        size = c.start;
        if (c.ant) {
            c.step < 0 ? Console().OnPrevSizeAnt() : Console().OnNextSizeAnt();
        } else {
            c.step < 0 ? Console().OnPrevSizeSubject() : Console().OnNextSizeSubject();
        }
        // A tenth has no exact float value, hence the tolerance here; the shown text is compared
        // exactly.
        EXPECT_NEAR(size, c.expected, 1e-5) << (c.ant ? "ant " : "subject ") << c.start << " step " << c.step;
        EXPECT_EQ(c.ant ? Console().ValueSizeAnt() : Console().ValueSizeSubject(), c.shown);
    }
}

// ParseMoney is static and works on the text alone, so no scene is booted for it.
TEST(ConsoleMoneyField, TakesDigitsOnlyAndNumbersMoneyCanHold) {
    struct Case {
        std::string text;
        std::optional<double> money;
    };
    // The twenty nines are past any 64-bit integer and round to the double 1e20. The 308 nines
    // round to 1e308, still under the largest double of about 1.8e308. Leading zeros are accepted,
    // but a sign, blank, point or exponent refuses the whole text.
    const Case cases[] = {
        {"", std::nullopt},
        {"1000", 1000.0},
        {"007", 7.0},
        {"0", 0.0},
        {"12a", std::nullopt},
        {"-5", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"1.5", std::nullopt},
        {"1e9", std::nullopt},
        {"99999999999999999999", 1e20},
        {std::string(308, '9'), 1e308},
        {std::string(400, '9'), std::nullopt},  // past the largest double: refused, not infinite money
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConsoleManager::ParseMoney(c.text), c.money) << "'" << c.text.substr(0, 20) << "'";
    }
}

TEST_F(ConsoleManagerTest, AddMoneyPaysTheFieldThroughTheFactory) {
    // The amounts before the payment are kept, so the checks do not depend on what the boot left
    // in the save.
    const double current = Info().CurrentMoney(), all = Info().AllMoney();
    Console()._addMoneyIF = "1000";
    Console().OnAddMoney();
    EXPECT_DOUBLE_EQ(Info().CurrentMoney(), current + 1000);
    EXPECT_DOUBLE_EQ(Info().AllMoney(), all + 1000);

    for (const char* refused : {"", "10 00", "abc", "1e3"}) {
        Console()._addMoneyIF = refused;
        Console().OnAddMoney();
    }
    Console()._addMoneyIF = std::string(308, '9');
    Console().OnAddMoney();
    Console().OnAddMoney();  // a second 1e308 would make the money infinite
    EXPECT_TRUE(std::isfinite(Info().CurrentMoney()));
    EXPECT_TRUE(std::isfinite(Info().AllMoney()));
    // Shows that the first huge payment was really taken. Without this line, refusing both would
    // pass the two checks for finite amounts as well.
    EXPECT_GT(Info().CurrentMoney(), 1e307);
}

TEST_F(ConsoleManagerTest, GameLevelGoesUpByFive) {
    // Starting from 2 tells adding five apart from setting the level to five.
    Info().SetCurrentGameLevel(2);
    Console().OnIncreaseGameLevel();
    EXPECT_EQ(Info().CurrentGameLevel(), 7);
}

TEST_F(ConsoleManagerTest, UnlockAllLevelsOpensTheRestOfTheColumnOnly) {
    // One more stage is opened first, so unlocking has to carry on from a column that is already
    // partly open. The second call then meets a full column and must not count past its end.
    Info().OpenNextStage();
    Console().UnlockAllLevels();
    EXPECT_EQ(OpenStages(), StageCount());
    Console().UnlockAllLevels();
    EXPECT_EQ(OpenStages(), StageCount());
}

TEST_F(ConsoleManagerTest, ApplyLoadsTheSceneAgainWithTheConsoleStillOpen) {
    Console().OpenConsole();
    Console().OnNextTheme();
    // Read after the step, because the theme that was in use may have been the last one, in which
    // case the index wrapped to 0.
    const int theme = GDAnts::Data().CurrentThemeIndex;
    // Boots count as loads too, so the test compares with the count just before Apply instead of a
    // fixed number.
    const int loads = engine::SceneManager::LoadCount();
    Console().Apply();
    Step();
    Step();
    EXPECT_EQ(engine::SceneManager::LoadCount(), loads + 1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Game");
    EXPECT_EQ(GameDirector::Instance()->ThemeManager()->GetCurrent().Name, ThemeName(theme));
    // Console() searches the world again, so this asks the console of the reloaded scene and not
    // the object that was opened at the start.
    EXPECT_TRUE(Console().IsOpen());
}

TEST_F(ConsoleManagerTest, ResetUserDataStartsTheSceneOnAFreshSave) {
    Info().AddMoney(5000);
    Info().SetCurrentGameLevel(9);
    Info().OpenNextStage();
    // Changes something outside GameInfo too, to show that the reset covers the whole container.
    GDAnts::Data().SizeAnt = 2.0f;
    const int loads = engine::SceneManager::LoadCount();
    Console().ResetUserData();
    Step();
    Step();
    EXPECT_EQ(engine::SceneManager::LoadCount(), loads + 1);
    // A fresh save holds 30 to spend, but the total stays at 0: the starting money does not count
    // as earned.
    EXPECT_DOUBLE_EQ(Info().CurrentMoney(), 30);
    EXPECT_DOUBLE_EQ(Info().AllMoney(), 0);
    EXPECT_EQ(Info().CurrentGameLevel(), 0);
    EXPECT_EQ(OpenStages(), 1);
    EXPECT_FLOAT_EQ(GDAnts::Data().SizeAnt, 1.0f);
    // This is what sets the plain reset apart from ResetUserDataAndQuit.
    EXPECT_FALSE(engine::Application::IsQuitRequested());
}

TEST_F(ConsoleManagerTest, ResetUserDataAndQuitWritesAFreshSaveAndQuits) {
    Info().AddMoney(5000);
    Console().ResetUserDataAndQuit();
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    // A default container by itself might already match the values expected below. The extra 1
    // makes a Load that changes nothing visible.
    GDAnts::SetData(GDContainer{});
    GDAnts::Data().GameInfo.AddMoney(1);  // what is in memory is not what is on disk
    GDAnts::Load();
    EXPECT_DOUBLE_EQ(Info().CurrentMoney(), 30);
    EXPECT_DOUBLE_EQ(Info().AllMoney(), 0);
}

}  // namespace
}  // namespace tw::test
