#pragma once
// The real game scene in the real window, stepped by exact frames of the game's own rate so that a test
// can say where a box is and then look at the pixels the player would see there. Every test starts from
// a fresh saved game, the built-in A/B document (nothing serves it), a seeded random source and a still
// game clock.
#include <chrono>
#include <functional>

#include "ads/Deployment.h"
#include "ads/SDKs.h"
#include "content/Scenes.h"
#include "core/GDAnts.h"
#include "core/QuillonRandom.h"
#include "core/QuillonTime.h"
#include "director/GameDirector.h"
#include "engine/Device.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/ui/Canvas.h"
#include "sdl/BackendFixture.h"
#include "support/ABTestValues.h"
#include "support/LoopbackServer.h"
#include "support/TempDataFolder.h"

namespace engine::test {

class GameWindowFixture : public BackendFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        SDKs::Destroy();
        GDAnts::SetData(GDContainer{});
        Device::SetProfile({});
        Resources::SetFolder(TW_ASSETS_DIR);
        Deployment deployment = Deployment::Get();
        deployment.ABTestHost = _noServer.Url();  // nothing serves the A/B document: refused at once
        deployment.RemoteConfigHost = deployment.ABTestHost;
        Deployment::Override(deployment);
        tw::test::ResetABParameters();
        QuillonUtils::Random::Seed(1);
        QuillonUtils::Time::SetClock([] { return 63'900'000'000.0; });
    }

    void TearDown() override {
        BackendFixture::TearDown();
        QuillonUtils::Time::SetClock({});
        SDKs::Destroy();
        GDAnts::SetData(GDContainer{});
        Deployment::Reload();
        tw::test::ResetABParameters();
    }

    // Boots into the game scene with the saved game as it stands.
    void Boot() {
        content::RegisterScenes();
        SceneManager::LoadSceneNow(content::BootSceneIndex);
        // The boot waits for the A/B download, which fails at once where nothing serves it.
        ASSERT_TRUE(
            HeadlessBackend::StepUntil([] { return SceneManager::ActiveSceneIndex() == content::GameSceneIndex; }, 10));
        Step();  // the game scene's first frame starts its objects
        director = GameDirector::Instance();
        ASSERT_NE(director, nullptr);
    }

    // The same through the window's own frames: SDL's event queue, the drawing and the debug overlay.
    void BootInWindow() {
        content::RegisterScenes();
        SceneManager::LoadSceneNow(content::BootSceneIndex);
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (SceneManager::ActiveSceneIndex() != content::GameSceneIndex && std::chrono::steady_clock::now() < limit)
            Backend().RunFrame();
        ASSERT_EQ(SceneManager::ActiveSceneIndex(), content::GameSceneIndex);
        Backend().RunFrame();  // the game scene's first frame starts its objects
        director = GameDirector::Instance();
        ASSERT_NE(director, nullptr);
    }

    static void Step() { HeadlessBackend::Step(); }
    // Steps until `done` holds, at most `seconds` of game frames; false when it never did.
    static bool StepUntil(const std::function<bool()>& done, double seconds) {
        const int frames = static_cast<int>(seconds / HeadlessBackend::FrameStep());
        for (int frame = 0; frame < frames; ++frame) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    tw::test::TempDataFolder dataFolder;
    GameDirector* director = nullptr;

private:
    tw::test::ClosedPort _noServer;
};

// Window pixels of a canvas rectangle given by its edges, clipped to the window.
struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    static PixelRect Of(float canvasLeft, float canvasBottom, float canvasRight, float canvasTop) {
        const Vec2 a = Canvas::CanvasToScreen({canvasLeft, canvasTop});
        const Vec2 b = Canvas::CanvasToScreen({canvasRight, canvasBottom});
        return {static_cast<int>(a.x + 0.5f), static_cast<int>(a.y + 0.5f), static_cast<int>(b.x + 0.5f),
                static_cast<int>(b.y + 0.5f)};
    }
    int Area() const { return right > left && bottom > top ? (right - left) * (bottom - top) : 0; }
};

// Pixels of `picture` inside `rect` for which `match` holds.
inline int CountPixels(const Picture& picture, const PixelRect& rect, const std::function<bool(Rgb)>& match) {
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) count += match(picture.At(x, y)) ? 1 : 0;
    }
    return count;
}

}  // namespace engine::test
