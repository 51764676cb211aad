// The developer tools as a tester meets them: the game started with the tools in the real window, the
// DEV button, the menu and the console clicked with mouse events that go through SDL's own queue, and
// the debug windows on the screen's pixels over the game.
#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

#include "ads/GameAdsManagerBase.h"
#include "ads/SDKs.h"
#include "ads/TestAdsPanel.h"
#include "content/Scenes.h"
#include "core/GDAnts.h"
#include "core/QuillonRandom.h"
#include "core/QuillonTime.h"
#include "debug/ConsoleManager.h"
#include "debug/DebugTools.h"
#include "debug/DeveloperMenu.h"
#include "debug/DisplayLogger.h"
#include "debug/FPSDisplay.h"
#include "director/GameDirector.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "factory/FactoryManager.h"
#include "sdl/GameWindowFixture.h"
#include "sdl/SdlEvents.h"
#include "support/BinaryRun.h"
#include "support/TempDataFolder.h"

namespace engine::test {
namespace {

// ImGui's dark style: a window's title bar, focused or not.
constexpr Rgb kTitle{10, 10, 10}, kTitleActive{41, 74, 122};
bool IsTitleBar(Rgb c) { return Near(c, kTitle, 4) || Near(c, kTitleActive, 4); }

// The mouse in window pixels; every event is one frame, as a real one would be.
class Mouse {
public:
    explicit Mouse(SdlBackend& window) : _window(window) {}

    void MoveTo(int x, int y) { PushMotion(_window, {x, y}, 0); }
    void Click(SDL_Point at) {
        PushButton(_window, SDL_MOUSEBUTTONDOWN, at);
        PushButton(_window, SDL_MOUSEBUTTONUP, at);
    }
    void Type(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
        PushEvent(_window, e);
    }

    // Where a control of an ImGui window is: the pointer goes down the window's left side and then
    // along each row it found, a frame per step, until ImGui says the control is under it.
    std::optional<SDL_Point> Find(const char* window, const char* control) {
        // A window that has just appeared takes its size and place over its first frames.
        _window.RunFrame();
        _window.RunFrame();
        ImGuiWindow* w = ImGui::FindWindowByName(window);
        if (!w) return std::nullopt;
        const ImGuiID id = w->GetID(control);
        const int left = static_cast<int>(w->Pos.x) + 12, right = static_cast<int>(w->Pos.x + w->Size.x) - 2;
        const int top = static_cast<int>(w->Pos.y) + 2, bottom = static_cast<int>(w->Pos.y + w->Size.y) - 2;
        std::vector<int> rows;
        ImGuiID last = 0;
        for (int y = top; y < bottom; y += 6) {
            if (hovers(left, y, id)) return SDL_Point{left, y};
            const ImGuiID hovered = ImGui::GetCurrentContext()->HoveredId;
            if (hovered != 0 && hovered != last) rows.push_back(y + 3);
            last = hovered;
        }
        for (int y : rows) {
            for (int x = left + 8; x < right; x += 8) {
                if (hovers(x, y, id)) return SDL_Point{x, y};
            }
        }
        return std::nullopt;
    }

    // A control to the right of a point on the same row.
    std::optional<SDL_Point> FindRightOf(const char* window, const char* control, SDL_Point from) {
        ImGuiWindow* w = ImGui::FindWindowByName(window);
        if (!w) return std::nullopt;
        const ImGuiID id = w->GetID(control);
        for (int x = from.x; x < static_cast<int>(w->Pos.x + w->Size.x); x += 8) {
            if (hovers(x, from.y, id)) return SDL_Point{x, from.y};
        }
        return std::nullopt;
    }

private:
    bool hovers(int x, int y, ImGuiID id) {
        MoveTo(x, y);
        return ImGui::GetCurrentContext()->HoveredId == id;
    }
    SdlBackend& _window;
};

class DevToolsWindowTest : public GameWindowFixture {
protected:
    void SetUp() override {
        GameWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        DebugTools::Reset();
        DebugTools::SetRequested(true);
    }

    void BootWithOverlay() {
        BootInWindow();
        Frame();  // the overlay's windows have been drawn once, so they can be found and clicked
    }

    void TearDown() override {
        GameWindowFixture::TearDown();
        DebugTools::Reset();
    }

    static void Frame() { Backend().RunFrame(); }
    template <typename T>
    static T* Tool() {
        return World::Get().FindObjectOfType<T>();
    }

    Mouse mouse{Backend()};
};

TEST_F(DevToolsWindowTest, TheDevButtonOpensTheConsoleWhichAddsTheTypedMoney) {
    BootWithOverlay();
    auto* console = Tool<ConsoleManager>();
    ASSERT_NE(console, nullptr);
    ASSERT_FALSE(console->IsOpen());
    const auto dev = mouse.Find("##developer-button", DeveloperMenu::kButtonCaption);
    ASSERT_TRUE(dev) << "no DEV button on the screen";
    mouse.Click(*dev);
    ASSERT_TRUE(Tool<DeveloperMenu>()->IsMenuOpen());

    const auto consoleBox = mouse.Find(DeveloperMenu::kWindowTitle, ConsoleManager::kWindowTitle);
    ASSERT_TRUE(consoleBox) << "no console switch in the menu";
    mouse.Click(*consoleBox);
    ASSERT_TRUE(console->IsOpen());
    Frame();

    const auto field = mouse.Find(ConsoleManager::kWindowTitle, "##money");
    ASSERT_TRUE(field) << "no money field in the console";
    mouse.Click(*field);
    mouse.Type("5000");
    EXPECT_EQ(console->_addMoneyIF, "5000");
    auto& info = GDAnts::Data().GameInfo;
    const double money = info.CurrentMoney();
    const auto add = mouse.FindRightOf(ConsoleManager::kWindowTitle, "Add money", *field);
    ASSERT_TRUE(add) << "no Add money button in the console";
    mouse.Click(*add);
    EXPECT_DOUBLE_EQ(info.CurrentMoney(), money + 5000);
}

TEST_F(DevToolsWindowTest, APressOnADebugWindowStaysAwayFromTheGame) {
    BootWithOverlay();
    const auto dev = mouse.Find("##developer-button", DeveloperMenu::kButtonCaption);
    ASSERT_TRUE(dev);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = dev->x;
    e.button.y = dev->y;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    Frame();
    EXPECT_FALSE(Input::PointerDownThisFrame());
    EXPECT_FALSE(Input::PointerHeld());
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    Frame();
    EXPECT_FALSE(Input::PointerUpThisFrame());

    // Beside the windows the game has the pointer.
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.state = SDL_PRESSED;
    e.button.x = 100;
    e.button.y = 700;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    Frame();
    EXPECT_TRUE(Input::PointerDownThisFrame());
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    Frame();
    EXPECT_TRUE(Input::PointerUpThisFrame());
}

// The tools keep off the game's corners: the DEV button stands on the test-ads switch, and the frame
// time, centred at the top, stays clear of LEVEL UP and an advert's Close.
TEST_F(DevToolsWindowTest, TheDevButtonAndTheFrameTimeLeaveTheGamesCornerControlsFree) {
    DebugTools::OpenWindows() = {DebugTools::kFrameTime};
    BootWithOverlay();
    Frame();
    struct Box {
        float left, top, right, bottom;
        bool Overlaps(const Box& o) const {
            return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
        }
    };
    auto onScreen = [](const GameObject& object) {
        Vec2 c[4];
        object.Transform().GetWorldCorners(c);
        const Vec2 a = Canvas::CanvasToScreen(c[1]), b = Canvas::CanvasToScreen(c[3]);
        return Box{a.x, a.y, b.x, b.y};
    };
    ImGuiWindow* dev = ImGui::FindWindowByName("##developer-button");
    ASSERT_NE(dev, nullptr);
    const Box devBox{dev->Pos.x, dev->Pos.y, dev->Pos.x + dev->Size.x, dev->Pos.y + dev->Size.y};
    auto* ads = director->AdsManager();
    const GameObject* corner = ads->gameObject().Parent()->Find("TestAdsCorner/ReadySwitch");
    ASSERT_NE(corner, nullptr);
    EXPECT_FALSE(devBox.Overlaps(onScreen(*corner))) << "the DEV button covers the test-ads switch";

    auto* frameTime = Tool<FPSDisplay>();
    ASSERT_NE(frameTime, nullptr);
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    const auto area = frameTime->TextArea(screen.x, screen.y);
    const Box text{area.x, area.y, area.x + area.width, area.y + area.height};
    const auto& levelUp = *director->FactoryManager()->_levelUpButton;
    EXPECT_FALSE(text.Overlaps(onScreen(levelUp))) << "the frame time covers LEVEL UP";
    const auto& close = ads->_rootTestAdsReward->GetComponent<TestAdsPanel>()->_closeButton->gameObject();
    EXPECT_FALSE(text.Overlaps(onScreen(close))) << "the frame time covers the advert's Close";
}

TEST_F(DevToolsWindowTest, TheConsoleAndTheLogWindowLieOverTheGame) {
    DebugTools::OpenWindows() = {DebugTools::kConsole, DebugTools::kLog};
    BootWithOverlay();
    Log::Warning("a warning for the log window");
    Frame();
    const Picture both = Screenshot();
    ASSERT_EQ(both.width, kWidth);

    ImGuiWindow* console = ImGui::FindWindowByName(ConsoleManager::kWindowTitle);
    ImGuiWindow* log = ImGui::FindWindowByName("Console###123456");
    ASSERT_NE(console, nullptr);
    ASSERT_NE(log, nullptr);
    EXPECT_TRUE(IsTitleBar(
        both.At(static_cast<int>(console->Pos.x + console->Size.x) - 40, static_cast<int>(console->Pos.y) + 6)))
        << both.At(static_cast<int>(console->Pos.x + console->Size.x) - 40, static_cast<int>(console->Pos.y) + 6);
    EXPECT_TRUE(IsTitleBar(both.At(static_cast<int>(log->Pos.x + log->Size.x) / 2, static_cast<int>(log->Pos.y) + 6)));

    // Inside the log window, away from the console, the game shows through, dimmed.
    const int x = 270, y = 760;
    ASSERT_GT(y, static_cast<int>(console->Pos.y + console->Size.y));
    Tool<DisplayLogger>()->SetShow(false);
    Frame();
    const Picture game = Screenshot();
    const Rgb over = both.At(x, y), under = game.At(x, y);
    EXPECT_LT(over.r + over.g + over.b, under.r + under.g + under.b) << over << " over " << under;
    EXPECT_GT(over.r + over.g + over.b, (under.r + under.g + under.b) / 8) << over << " over " << under;
}

TEST_F(DevToolsWindowTest, TheBinaryWithDevToolsDrawsTheOpenWindowsInItsScreenshot) {
    const auto shot = std::filesystem::temp_directory_path() / ("tw_devtools_" + std::to_string(::getpid()) + ".png");
    // SDL's start-up in a window keeps a D-Bus connection and the X libraries' set-up for the life of the
    // process; a sanitizer build of the binary would report them as its own leaks.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    const std::string previous = sanitizer ? sanitizer : "";
    ::setenv("ASAN_OPTIONS", (previous.empty() ? "detect_leaks=0" : previous + ":detect_leaks=0").c_str(), 1);
    const auto run =
        tw::test::RunBinary("--data-dir " + dataFolder.Path().string() +
                            " --dev-tools --open-tools console,log --run-seconds 1 --screenshot " + shot.string());
    if (sanitizer) {
        ::setenv("ASAN_OPTIONS", previous.c_str(), 1);
    } else {
        ::unsetenv("ASAN_OPTIONS");
    }
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Picture picture = ReadPng(shot.string());
    std::filesystem::remove(shot);
    ASSERT_EQ(picture.width, kWidth) << run.output;
    // The console opens at (40, 110) and the log window at (20, 20): their title bars.
    EXPECT_TRUE(IsTitleBar(picture.At(300, 116))) << picture.At(300, 116);
    EXPECT_TRUE(IsTitleBar(picture.At(300, 26))) << picture.At(300, 26);
    EXPECT_NE(run.output.find("DeveloperMenu>> developer tools are on"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace engine::test
