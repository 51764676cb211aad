#include "sdl/BackendFixture.h"

#include <SDL.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <ostream>

#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/Time.h"
#include "engine/World.h"
#include "engine/input/Input.h"

namespace engine::test {
namespace {

XvfbDisplay& display() {
    static XvfbDisplay d;
    return d;
}

}  // namespace

Picture ReadPng(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    Picture picture;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        picture = {static_cast<int>(image.width), static_cast<int>(image.height), std::move(rgb)};
    }
    png_image_free(&image);
    return picture;
}

namespace {

Picture savedPicture(SdlBackend& window) {
    const auto path = std::filesystem::temp_directory_path() / ("tw_sdl_" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(window.SaveScreenshot(path.string()));
    Picture picture = ReadPng(path.string());
    std::filesystem::remove(path);
    return picture;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

Rgb Picture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {-1, -1, -1};
    const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return {p[0], p[1], p[2]};
}

DrawCommand RectCommand(float left, float top, float right, float bottom, Color color) {
    DrawCommand c;
    c.corners[0] = {left, bottom};
    c.corners[1] = {left, top};
    c.corners[2] = {right, top};
    c.corners[3] = {right, bottom};
    c.color = color;
    return c;
}

SdlBackend& BackendFixture::Backend() {
    static SdlBackend backend;
    return backend;
}

void BackendFixture::SetUpTestSuite() {
    if (!XvfbDisplay::Installed() || !display().Start()) return;
    Time::SetTargetFrameRate(0);
    // Exact pixels, and no shader compiler on the virtual display (Mesa's keeps allocations for life).
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
#if defined(__SANITIZE_ADDRESS__)
    // SDL's start-up and first frame keep a D-Bus connection and the X libraries' one-time set-up for the
    // life of the process, and unload those libraries before the leak check could tell them from ours.
    __lsan::ScopedDisabler systemLibraries;
#endif
    if (Backend().Open(kWidth, kHeight)) Backend().RunFrame();
}

void BackendFixture::TearDownTestSuite() {
    Backend().Close();
    display().Stop();
}

void BackendFixture::SetUp() {
    if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(Backend().IsOpen()) << "no window on Xvfb";
    World::Get().Reset();
    Input::Reset();
    Time::SetTargetFrameRate(0);
    Backend().drawListProvider = nullptr;
    // Whatever the X server still has to tell the window arrives now, not in the middle of a test.
    Backend().RunFrame();
}

void BackendFixture::TearDown() {
    World::Get().Reset();
    Input::Reset();
}

Picture BackendFixture::Show(SdlBackend& window, const DrawList& list) {
    window.drawListProvider = [&list](DrawList& frame) {
        frame.commands = list.commands;
        frame.overlay = list.overlay;
    };
    window.RunFrame();
    window.drawListProvider = nullptr;
    return savedPicture(window);
}

Picture BackendFixture::Screenshot() {
    Backend().Redraw();
    return savedPicture(Backend());
}

}  // namespace engine::test
