// A session played by hand in the real window, recorded, replays headless to the same save: the clicks
// come from the X server (xdotool) through SDL's event queue, at whatever moments the desktop delivers
// them, and the replay takes them in the frames the window did.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/replay/ReplayFile.h"
#include "sdl/XvfbDisplay.h"
#include "support/BinaryRun.h"
#include "support/TempDataFolder.h"

namespace engine::test {
namespace {

bool xdotoolInstalled() { return std::system("command -v xdotool >/dev/null 2>&1") == 0; }

// The game in a window of the test's display, until Quit() stops it as a desktop would (SIGTERM).
class WindowSession {
public:
    explicit WindowSession(const std::string& args, const std::filesystem::path& log) {
        const std::string command = "exec " + std::string(TW_BINARY) + " " + args + " >'" + log.string() + "' 2>&1";
        _pid = ::fork();
        if (_pid == 0) {
            ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~WindowSession() { Quit(); }
    int Quit() {
        if (_pid <= 0) return _status;
        ::kill(_pid, SIGTERM);
        int status = 0;
        ::waitpid(_pid, &status, 0);
        _pid = -1;
        _status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return _status;
    }

private:
    pid_t _pid = -1;
    int _status = -1;
};

class ReplayInWindow : public XvfbSuite {
protected:
    static constexpr const char* kOffline =
        "--seed 4 --region US --ab-host http://127.0.0.1:9 --cp-host http://127.0.0.1:9 --rc-host http://127.0.0.1:9 ";

    // A click at window pixels "x y" through the X server, once the game's window is up.
    static void click(const char* at) {
        const std::string command =
            "timeout 20 xdotool search --sync --onlyvisible --name 'Tunnel Works' "
            "mousemove --window %1 " +
            std::string(at) + " click 1 >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    // Until the game's log (the session's output) holds `line` for the count-th time, and a moment more
    // for the window to draw what the scene holds.
    static void awaitLine(const std::filesystem::path& log, const std::string& line, int count = 1) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (;;) {
            const std::string text = tw::test::ReadBytes(log);
            int seen = 0;
            for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++seen;
            if (seen >= count) break;
            ASSERT_LT(std::chrono::steady_clock::now(), limit) << "never logged: " << line << "\n" << text;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    // Logged as the game scene starts.
    static constexpr const char* kGameScene = "Try show BonusOffline";
    static constexpr const char* kDeveloperMenu = "DeveloperMenu>> developer tools are on";

    static std::optional<ReplayFile> readReplay(const std::filesystem::path& file) {
        const std::string bytes = tw::test::ReadBytes(file);
        std::string problem;
        if (bytes.size() < 14) return std::nullopt;
        const auto recorded = ReplayFile::Read(bytes, bytes.substr(14, static_cast<unsigned char>(bytes[12])), problem);
        EXPECT_TRUE(recorded) << problem;
        return recorded;
    }
    static long downs(const ReplayFile& replay) {
        return std::count_if(replay.inputs.begin(), replay.inputs.end(),
                             [](const auto& in) { return in.event.kind == InputEvent::Kind::Down; });
    }
    // The replay played headless ends in the save the recorded session ended in.
    static void expectReplaysTo(const std::filesystem::path& replay, const std::filesystem::path& save,
                                const std::filesystem::path& work) {
        const auto replayed = work / "replayed";
        const auto result =
            tw::test::RunBinary("--headless --replay '" + replay.string() + "' --data-dir '" + replayed.string() + "'");
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_NE(result.output.find("The replay ended in the recorded save."), std::string::npos) << result.output;
        EXPECT_EQ(tw::test::ReadBytes(replayed / "GDAnts"), tw::test::ReadBytes(save));
    }

    // Stage 1, its UP button, and the developer menu's last button, in the 540 x 960 window.
    static constexpr const char* kStageOne = "150 440";
    static constexpr const char* kStageOneUp = "52 427";
    static constexpr const char* kRecordButton = "424 856";
};

TEST_F(ReplayInWindow, AWindowSessionPlayedByClicksReplaysHeadlessToTheSameSave) {
    if (!xdotoolInstalled()) GTEST_SKIP() << "xdotool is not installed";
#if defined(__SANITIZE_ADDRESS__)
    // SDL keeps a D-Bus connection for the life of the process, which the leak check would report.
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
#endif
    tw::test::TempDataFolder work;
    const auto replay = work.Path() / "by-hand.twreplay";
    const auto data = work.Path() / "played";
    {
        WindowSession session(
            std::string(kOffline) + "--data-dir '" + data.string() + "' --record '" + replay.string() + "'",
            work.Path() / "window.log");
        awaitLine(work.Path() / "window.log", kGameScene);
        // The first stage hurried, its upgrade window opened, taps here and there, a moment apart.
        for (const char* at : {kStageOne, kStageOne, kStageOne, kStageOneUp, "270 610", "420 700", "460 880"})
            click(at);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ASSERT_EQ(session.Quit(), 0) << tw::test::ReadBytes(work.Path() / "window.log");
    }
#if defined(__SANITIZE_ADDRESS__)
    ::unsetenv("ASAN_OPTIONS");
#endif
    const auto recorded = readReplay(replay);
    ASSERT_TRUE(recorded) << tw::test::ReadBytes(work.Path() / "window.log");
    EXPECT_EQ(downs(*recorded), 7);
    expectReplaysTo(replay, data / "GDAnts", work.Path());
}

// The developer menu's switch, mid-session: the game saves, starts again from its save recording, and
// the replay of what followed starts from that save and ends where the session did.
TEST_F(ReplayInWindow, ARecordingStartedFromTheDeveloperMenuReplaysToTheSameSave) {
    if (!xdotoolInstalled()) GTEST_SKIP() << "xdotool is not installed";
#if defined(__SANITIZE_ADDRESS__)
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
#endif
    tw::test::TempDataFolder work;
    const auto data = work.Path() / "played";
    {
        WindowSession session(
            std::string(kOffline) + "--dev-tools --open-tools menu --data-dir '" + data.string() + "'",
            work.Path() / "window.log");
        awaitLine(work.Path() / "window.log", kDeveloperMenu);
        click(kStageOne);
        click(kStageOne);
        click(kRecordButton);
        // The same process, started again: its output goes on in the same file.
        awaitLine(work.Path() / "window.log", kDeveloperMenu, 2);
        click(kStageOne);
        click(kStageOne);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ASSERT_EQ(session.Quit(), 0) << tw::test::ReadBytes(work.Path() / "window.log");
    }
#if defined(__SANITIZE_ADDRESS__)
    ::unsetenv("ASAN_OPTIONS");
#endif
    std::vector<std::filesystem::path> replays;
    for (const auto& entry : std::filesystem::directory_iterator(data / "replays")) replays.push_back(entry.path());
    ASSERT_EQ(replays.size(), 1u) << tw::test::ReadBytes(work.Path() / "window.log");
    const auto recorded = readReplay(replays.front());
    ASSERT_TRUE(recorded);
    // Only what followed the start: the clicks before it are in the save the replay starts from.
    EXPECT_EQ(downs(*recorded), 2);
    const auto startSave = std::find_if(recorded->files.begin(), recorded->files.end(),
                                        [](const auto& file) { return file.first == "data/GDAnts"; });
    ASSERT_NE(startSave, recorded->files.end());
    expectReplaysTo(replays.front(), data / "GDAnts", work.Path());
}

}  // namespace
}  // namespace engine::test
