// --run-seconds counts game frames in a window as it does headless: a windowed run that wants a
// screenshot runs its frames as fast as the machine allows, each of exactly one frame of the target
// rate, and so ends in the same save as the same seeded run without a window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "engine/DataFolder.h"
#include "sdl/XvfbDisplay.h"
#include "support/BinaryRun.h"
#include "support/TempDataFolder.h"

namespace engine::test {
namespace {

class WindowRunLength : public XvfbSuite {
protected:
    // The save of a run, with the wall-clock stamps blanked out.
    static std::string runAndReadSave(const tw::test::TempDataFolder& data, const std::string& mode) {
        const auto run =
            tw::test::RunBinary(mode + " --seed 3 --data-dir '" + data.Path().string() + "' --run-seconds 20");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("Run over after 1200 game frames at 60 a second."), std::string::npos) << run.output;
        const std::string text = DataFolder::ReadText(data / "GDAnts").value_or("");
        static const std::regex stamps(
            R"re("(_timeOfLeave|TimeStartGameInTotalSeconds|InstallTrackingEvents_firstGameTime_totalSeconds)":\d+)re");
        return std::regex_replace(text, stamps, "\"$1\":0");
    }
};

TEST_F(WindowRunLength, AWindowedRunWithAScreenshotEndsInTheSaveOfTheSameHeadlessRun) {
#if defined(__SANITIZE_ADDRESS__)
    // SDL keeps a D-Bus connection for the life of the process, which the leak check would report.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string previous = asan ? asan : "";
    ::setenv("ASAN_OPTIONS", (previous.empty() ? "detect_leaks=0" : previous + ":detect_leaks=0").c_str(), 1);
#endif
    tw::test::TempDataFolder windowed, headless;
    const std::string shot = (windowed.Path() / "last.png").string();
    const std::string inWindow = runAndReadSave(windowed, "--screenshot '" + shot + "'");
#if defined(__SANITIZE_ADDRESS__)
    if (asan) {
        ::setenv("ASAN_OPTIONS", previous.c_str(), 1);
    } else {
        ::unsetenv("ASAN_OPTIONS");
    }
#endif
    const std::string withoutWindow = runAndReadSave(headless, "--headless");
    ASSERT_NE(inWindow.find("\"_allMoney\":"), std::string::npos) << inWindow;
    EXPECT_EQ(inWindow.find("\"_allMoney\":0,"), std::string::npos) << "twenty seconds earn money:\n" << inWindow;
    EXPECT_EQ(inWindow, withoutWindow);
    EXPECT_TRUE(std::filesystem::exists(shot));
}

}  // namespace
}  // namespace engine::test
