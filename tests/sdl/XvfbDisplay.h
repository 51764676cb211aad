#pragma once
// A private virtual X display for the window tests, so they run the same with or without a desktop.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <string>

namespace engine::test {

class XvfbDisplay {
public:
    static bool Installed();

    XvfbDisplay() = default;
    ~XvfbDisplay() { Stop(); }
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // Starts Xvfb on a free display number and points DISPLAY at it; false when it does not come up.
    bool Start();
    // Stops the server and gives DISPLAY back its old value.
    void Stop();

private:
    pid_t _pid = -1;
    bool _hadDisplay = false;
    std::string _previousDisplay;
};

// Tests that run the game binary in a window: one display for the whole suite, skipped without Xvfb.
class XvfbSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (XvfbDisplay::Installed()) started = display.Start();
    }
    static void TearDownTestSuite() { display.Stop(); }
    void SetUp() override {
        if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(started) << "no Xvfb display";
    }

private:
    inline static XvfbDisplay display;
    inline static bool started = false;
};

}  // namespace engine::test
