// The game's binary: reads the command line, chooses the backend and runs the frame loop until the
// game quits, always through the normal quit path (which writes the save).
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "app/CommandLine.h"
#include "app/StatusLine.h"
#include "ads/SDKsTW.h"
#include "content/Scenes.h"
#include "core/GDAnts.h"
#include "core/QuillonRandom.h"
#include "debug/DebugTools.h"
#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/Device.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/sdl/SdlBackend.h"

#ifndef TW_ASSETS_DIR
#define TW_ASSETS_DIR "assets"
#endif

namespace {

std::atomic<bool> stopRequested{false};

void onSignal(int) { stopRequested = true; }

std::filesystem::path defaultAssets(const char* argv0) {
    // Beside the binary first (an installed game), then the source tree it was built from.
    std::error_code ec;
    const auto beside = std::filesystem::weakly_canonical(argv0, ec).parent_path() / "assets";
    if (!ec && std::filesystem::exists(beside / "balance.json")) return beside;
    return TW_ASSETS_DIR;
}

void pollStop() {
    if (stopRequested) engine::Application::Quit();
}

void printStatus() {
    std::printf("%s\n", app::StatusLine().c_str());
    std::fflush(stdout);
}

// One headless frame, then the status line whenever another game minute is complete. A frame in which
// the game waits for the network lasts its real length, so a slow server costs the same game time as
// in a paced run.
void stepHeadless(double& nextStatus) {
    engine::HeadlessBackend::StepAlongsideNetwork();
    pollStop();
    if (engine::Time::RealtimeSinceStart() + 1e-9 >= nextStatus) {
        printStatus();
        nextStatus += 60.0;
    }
}

// Fast-forward: whole frames of the target rate until the game time is over.
void runHeadlessFor(double seconds) {
    const double end = engine::Time::RealtimeSinceStart() + seconds - 1e-9;
    double nextStatus = 60.0;
    while (engine::Time::RealtimeSinceStart() < end && !engine::Application::IsQuitRequested()) stepHeadless(nextStatus);
}

// No window and no end: the game runs at its own pace and reports once per game minute.
void runHeadlessPaced() {
    using clock = std::chrono::steady_clock;
    auto next = clock::now();
    double nextStatus = 60.0;
    printStatus();
    while (!engine::Application::IsQuitRequested()) {
        stepHeadless(nextStatus);
        next += std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(engine::HeadlessBackend::FrameStep()));
        std::this_thread::sleep_until(next);
    }
}

// In a window the game runs at its own pace; with runSeconds it ends after that much game time, and
// leaves a screenshot of its last frame when one is asked for.
void runWindowed(engine::SdlBackend& window, const app::Options& options) {
    while (!engine::Application::IsQuitRequested()) {
        window.RunFrame();
        pollStop();
        if (options.runSeconds && engine::Time::RealtimeSinceStart() + 1e-9 >= *options.runSeconds) {
            if (options.screenshot && !window.SaveScreenshot(*options.screenshot)) {
                std::fprintf(stderr, "tunnelworks: could not write the screenshot %s\n", options.screenshot->c_str());
            }
            engine::Application::Quit();
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = app::ParseCommandLine(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "tunnelworks: %s\n\n%s", error.c_str(), app::Usage());
        return 2;
    }
    if (options->help) {
        std::printf("%s", app::Usage());
        return 0;
    }

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    engine::Application::SetName("Tunnel Works", "tunnelworks");
    if (options->dataDir) engine::DataFolder::Override(*options->dataDir);
    engine::DataFolder::RemoveStaleTemporaries();
    GDAnts::SetRestoreBackup(options->restoreBackup);
    engine::Resources::SetFolder(options->assetsDir ? std::filesystem::path(*options->assetsDir) : defaultAssets(argv[0]));
    engine::DeviceProfile profile;
    if (options->platform) profile.platform = *options->platform;
    engine::Device::SetProfile(profile);
    if (options->devTools) DebugTools::SetRequested(true);
    DebugTools::OpenWindows() = options->openTools;
    SDKsTW::Reload();
    if (options->abTestHost) {
        SDKsTW deployment = SDKsTW::Get();
        deployment.ABTestHost = *options->abTestHost;
        SDKsTW::Override(deployment);
    }
    QuillonUtils::Random::Seed(options->seed ? *options->seed : static_cast<unsigned long long>(std::random_device{}()));

    engine::SdlBackend window;
    bool headless = options->headless;
    if (!headless && !engine::SdlBackend::DisplayAvailable()) {
        std::printf("No display found: running headless.\n");
        headless = true;
    }
    if (!headless && !window.Open()) {
        std::printf("The window could not be opened: running headless.\n");
        headless = true;
    }
    // Store and web links go to the desktop's handler in a window; headless runs only record them.
    if (!headless) engine::Application::SetUrlHandler(engine::SdlBackend::OpenUrl);
    if (headless && options->screenshot) {
        std::fprintf(stderr, "tunnelworks: a screenshot needs a window; none is written\n");
    }

    content::RegisterScenes();
    engine::SceneManager::LoadSceneNow(content::BootSceneIndex);
    if (!headless) {
        runWindowed(window, *options);
    } else if (options->runSeconds) {
        runHeadlessFor(*options->runSeconds);
    } else {
        runHeadlessPaced();
    }

    engine::World::Get().Shutdown();
    const bool settingsSaved = engine::Settings::Save();
    window.Close();
    // The quit is the last chance to keep the progress: a failed save must not pass for a clean exit.
    if (GDAnts::LastSaveFailed() || !settingsSaved) {
        printStatus();
        std::fprintf(stderr, "tunnelworks: %s could not be written; see the log above\n",
                     GDAnts::LastSaveFailed() ? "the saved game" : "the settings");
        return 1;
    }
    return 0;
}
