// A session played by hand in the real window, recorded, replays headless to the same save: the clicks
// come from the X server (xdotool) through SDL's event queue, at whatever moments the desktop delivers
// them, and the replay takes them in the frames the window did.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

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

class ReplayInWindow : public XvfbSuite {};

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
        WindowSession session("--seed 4 --region US --ab-host http://127.0.0.1:9 --cp-host http://127.0.0.1:9 "
                              "--rc-host http://127.0.0.1:9 --data-dir '" +
                                  data.string() + "' --record '" + replay.string() + "'",
                              work.Path() / "window.log");
        ASSERT_EQ(std::system("timeout 20 xdotool search --sync --onlyvisible --name 'Tunnel Works' >/dev/null"), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        // Taps over the stage column and the factory, whatever each one meets (a stage hurries its ants,
        // a button opens its window), a moment apart.
        for (const char* at : {"150 520", "150 520", "270 610", "420 700", "150 800", "270 520", "460 880"}) {
            const std::string click = "xdotool search --onlyvisible --name 'Tunnel Works' mousemove --window %1 " +
                                      std::string(at) + " click 1 >/dev/null";
            ASSERT_EQ(std::system(click.c_str()), 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ASSERT_EQ(session.Quit(), 0) << tw::test::ReadBytes(work.Path() / "window.log");
    }
#if defined(__SANITIZE_ADDRESS__)
    ::unsetenv("ASAN_OPTIONS");
#endif
    const std::string bytes = tw::test::ReadBytes(replay);
    ASSERT_GT(bytes.size(), 14u) << tw::test::ReadBytes(work.Path() / "window.log");
    std::string problem;
    const std::string version = bytes.substr(14, static_cast<unsigned char>(bytes[12]));
    const auto recorded = ReplayFile::Read(bytes, version, problem);
    ASSERT_TRUE(recorded) << problem;
    const auto downs = std::count_if(recorded->inputs.begin(), recorded->inputs.end(),
                                     [](const auto& in) { return in.event.kind == InputEvent::Kind::Down; });
    EXPECT_EQ(downs, 7);

    const auto replayed = work.Path() / "replayed";
    const auto result =
        tw::test::RunBinary("--headless --replay '" + replay.string() + "' --data-dir '" + replayed.string() + "'");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("The replay ended in the recorded save."), std::string::npos) << result.output;
    EXPECT_EQ(tw::test::ReadBytes(replayed / "GDAnts"), tw::test::ReadBytes(data / "GDAnts"));
}

}  // namespace
}  // namespace engine::test
