#pragma once
// A real SdlBackend window on a private Xvfb display, shared by a suite's tests (opening one is slow), a
// fresh world for each test, no frame-rate cap, and the means to look at what the window shows:
// screenshots decoded back from their PNG files.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/sdl/SdlBackend.h"
#include "sdl/XvfbDisplay.h"

namespace engine::test {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Rgb& c);
// Channel by channel within `tolerance`.
bool Near(Rgb a, Rgb b, int tolerance = 3);

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    Rgb At(int x, int y) const;
};

// A PNG file's pixels; empty when it cannot be read.
Picture ReadPng(const std::string& path);

// A screen-aligned rectangle command from its edges in window pixels.
DrawCommand RectCommand(float left, float top, float right, float bottom, Color color);

class BackendFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 540, kHeight = 960;

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Shows `list` for one frame and returns the window's pixels as saved in a screenshot.
    static Picture Show(SdlBackend& window, const DrawList& list);
    static Picture Show(const DrawList& list) { return Show(Backend(), list); }
    // Draws the world as it stands (the test steps it by exact frames) and returns the window's pixels.
    static Picture Screenshot();
    static SdlBackend& Backend();
};

}  // namespace engine::test
