// The game's binary: reads the command line, chooses the backend and runs the frame loop until the
// game quits, always through the normal quit path (which writes the save).
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "ads/Deployment.h"
#include "ads/GameAdsManagerBase.h"
#include "app/CommandLine.h"
#include "app/StatusLine.h"
#include "autoplay/Autoplay.h"
#include "content/Scenes.h"
#include "content/art/Art.h"
#include "core/GDAnts.h"
#include "core/QuillonRandom.h"
#include "core/QuillonTime.h"
#include "core/SaveFile.h"
#include "core/SaveTransfer.h"
#include "crosspromo/CPDateHandler.h"
#include "crosspromo/CPDeployment.h"
#include "debug/DebugTools.h"
#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/DataFolderLock.h"
#include "engine/Device.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/WindowBackend.h"
#include "engine/World.h"
#include "engine/headless/HeadlessBackend.h"
#include "platform/DeviceRegion.h"
#include "plexa/GDPRController.h"

#ifndef TW_ASSETS_DIR
#define TW_ASSETS_DIR "assets"
#endif

namespace {

// Exit statuses besides 0: 1 the save or the settings could not be written at quit, 2 a bad command line
// or a refused save code.
constexpr int kExitDataFolderInUse = 3;
constexpr int kWindowWidth = 540, kWindowHeight = 960;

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

bool acceptConsent = true;

// Headless, nobody can reach the consent popup: --consent accept answers it as a player would, both
// points on and the validate button pressed; --consent wait leaves it, and the game waits with it.
void answerConsent() {
    if (!acceptConsent) return;
    auto* popup = engine::World::Get().FindObjectOfType<Plexa::GDPRController>();
    if (!popup || !popup->confirmSlider || !popup->consentSlider) return;
    if (popup->confirmSlider->Value() != 1) popup->SliderClick(*popup->confirmSlider);
    if (popup->consentSlider->Value() != 1) popup->SliderClick(*popup->consentSlider);
    std::printf("Consent: accepted (--consent accept).\n");
    popup->ValidateClick();
}

// --export-save and --import-save: the save's code out or in, without playing. A refused code leaves the
// save as it was and exits 2.
int transferSave(const app::Options& options) {
    if (options.exportSave) {
        std::ofstream out(*options.exportSave, std::ios::binary | std::ios::trunc);
        out << SaveTransfer::Export() << '\n';
        if (!out.flush()) {
            std::fprintf(stderr, "tunnelworks: the save code could not be written to %s\n",
                         options.exportSave->c_str());
            return 1;
        }
        std::printf("Save code written to %s.\n", options.exportSave->c_str());
        return 0;
    }
    std::string problem;
    const auto code = SaveFile::ReadBytes(*options.importSave, problem);
    auto parsed = code ? SaveTransfer::Read(*code) : GameDataManager::Parsed{};
    if (!parsed.data) {
        if (!code && problem.empty()) problem = "there is no such file";
        std::fprintf(stderr, "tunnelworks: the save code in %s is refused: %s; the saved game is unchanged\n",
                     options.importSave->c_str(), (code ? parsed.problem : problem).c_str());
        return 2;
    }
    if (!SaveTransfer::Take(std::move(parsed))) {
        std::fprintf(stderr, "tunnelworks: the imported game could not be written; the saved game is unchanged\n");
        return 1;
    }
    std::printf("Save code from %s taken in; the previous save is kept as a backup.\n", options.importSave->c_str());
    return 0;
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
    answerConsent();
    pollStop();
    if (engine::Time::RealtimeSinceStart() + 1e-9 >= nextStatus) {
        printStatus();
        nextStatus += 60.0;
    }
}

// --run-seconds counts game frames: N seconds are N times the target rate of frames in which the game
// ran. A frame in which it stands still (behind a full-screen advert) does not count, and neither a
// slow machine nor a window's pacing changes how much of the game a run covers.
class GameFrameCount {
public:
    explicit GameFrameCount(double seconds) : _frames(std::llround(seconds * frameRate())) {}
    // Call after each frame.
    void CountFrame() {
        if (engine::Time::DeltaTime() > 0) ++_counted;
    }
    bool Done() const { return _counted >= _frames; }
    long long Left() const { return _frames - _counted; }
    void Report() const {
        std::printf("Run over after %lld game frames at %d a second.\n", _counted, frameRate());
        std::fflush(stdout);
    }

private:
    static int frameRate() {
        const int rate = engine::Time::TargetFrameRate();
        return rate > 0 ? rate : 60;
    }
    long long _frames;
    long long _counted = 0;
};

// A fast-forward run covers its span in less real time than it plays: the game's clock (leave times,
// the interstitial gate, the rating schedule) follows the run's frames from the moment it starts, so a
// seeded run repeats on a slow machine and a fast one alike.
void followTheRunsClock() {
    const double start = QuillonUtils::Time::DeviceLocalSeconds() - engine::Time::RealtimeSinceStart();
    QuillonUtils::Time::SetClock([start] { return start + engine::Time::RealtimeSinceStart(); });
    const auto utcStart = CPDateHandler::Now() - std::chrono::seconds(std::llround(engine::Time::RealtimeSinceStart()));
    CPDateHandler::SetClock(
        [utcStart] { return utcStart + std::chrono::seconds(std::llround(engine::Time::RealtimeSinceStart())); });
}

// Fast-forward: whole frames of the target rate until the run's game frames are done.
void runHeadlessFor(double seconds) {
    GameFrameCount run(seconds);
    double nextStatus = 60.0;
    while (!run.Done() && !engine::Application::IsQuitRequested()) {
        stepHeadless(nextStatus);
        run.CountFrame();
    }
    run.Report();
}

// No window and no end: the game runs at its own pace and reports once per game minute.
void runHeadlessPaced() {
    using clock = std::chrono::steady_clock;
    auto next = clock::now();
    double nextStatus = 60.0;
    printStatus();
    while (!engine::Application::IsQuitRequested()) {
        stepHeadless(nextStatus);
        next += std::chrono::duration_cast<clock::duration>(
            std::chrono::duration<double>(engine::HeadlessBackend::FrameStep()));
        std::this_thread::sleep_until(next);
    }
}

constexpr long long kDrawnLastFrames = 4;

// In a window the game runs at its own pace; with runSeconds it ends after that many game frames. With
// a screenshot wanted as well, the frames run as fast as the machine allows, undrawn, exactly as a
// headless run's, and the last one is drawn for the picture.
void runWindowed(engine::WindowBackend& window, const app::Options& options) {
    std::optional<GameFrameCount> run;
    if (options.runSeconds) run.emplace(*options.runSeconds);
    const bool fast = run && options.screenshot;
    if (fast) followTheRunsClock();
    while (!engine::Application::IsQuitRequested()) {
        if (run && run->Done()) {
            run->Report();
            if (options.screenshot) {
                window.Redraw();
                if (!window.SaveScreenshot(*options.screenshot)) {
                    std::fprintf(stderr, "tunnelworks: could not write the screenshot %s\n",
                                 options.screenshot->c_str());
                }
            }
            engine::Application::Quit();
            break;
        }
        if (fast) {
            window.StepFrame(engine::HeadlessBackend::FrameStep());
            // The last few frames are drawn: the debug windows lay themselves out over a frame or two.
            if (run->Left() <= kDrawnLastFrames) window.Redraw();
        } else {
            window.RunFrame();
        }
        pollStop();
        if (run) run->CountFrame();
    }
}

// The window, or null for a headless run: when none is wanted, no display is named, or the window plugin
// cannot open one (each said on the console). The pictures are painted on other threads while the window
// opens; a run without one paints none.
std::unique_ptr<engine::WindowBackend> openWindow(bool wanted) {
    const bool displayNamed = engine::WindowBackend::DisplayNamed();
    if (!wanted || !displayNamed) {
        content::SkipPixels();
        if (wanted) std::printf("No display found: running headless.\n");
        return nullptr;
    }
    content::StartPaintingArt();
    std::string problem;
    auto window = engine::WindowBackend::Load(problem);
    if (!window) {
        std::fprintf(stderr, "tunnelworks: the window backend cannot be loaded: %s\n", problem.c_str());
    } else if (!window->Open(kWindowWidth, kWindowHeight, {})) {
        window.reset();
    }
    if (!window) std::printf("The window could not be opened: running headless.\n");
    return window;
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
    // Held until the process ends; a second game on the folder leaves before it reads or writes anything.
    const engine::DataFolderLock folderLock(engine::DataFolder::Path());
    if (folderLock.Result() == engine::DataFolderLock::State::InUse) {
        std::fprintf(stderr, "tunnelworks: the data folder %s is in use by another running game\n",
                     engine::DataFolder::Path().c_str());
        return kExitDataFolderInUse;
    }
    engine::DataFolder::RemoveStaleTemporaries();
    GDAnts::SetRestoreBackup(options->restoreBackup);
    if (options->exportSave || options->importSave) return transferSave(*options);
    engine::Resources::SetFolder(options->assetsDir ? std::filesystem::path(*options->assetsDir)
                                                    : defaultAssets(argv[0]));
    engine::DeviceProfile profile;
    if (options->platform) profile.platform = *options->platform;
    profile.regionCode = options->region ? *options->region : platform::RegionFromLocale();
    acceptConsent = options->consent.value_or("accept") == "accept";
    GameAdsManagerBase::TestModeRequest() = options->adsTestMode;
    engine::Device::SetProfile(profile);
    if (options->devTools) DebugTools::SetRequested(true);
    DebugTools::OpenWindows() = options->openTools;
    if (options->autoplay) autoplay::Requested().policy = autoplay::PolicyNamed(*options->autoplay);
    if (options->report) {
        // Refused at once rather than after a long run.
        if (!std::ofstream(*options->report, std::ios::app)) {
            std::fprintf(stderr, "tunnelworks: the report %s cannot be written\n", options->report->c_str());
            return 2;
        }
        autoplay::Requested().report = *options->report;
    }
    Deployment::Reload();
    if (options->abTestHost || options->remoteConfigHost) {
        Deployment deployment = Deployment::Get();
        if (options->abTestHost) deployment.ABTestHost = *options->abTestHost;
        if (options->remoteConfigHost) deployment.RemoteConfigHost = *options->remoteConfigHost;
        Deployment::Override(deployment);
    }
    CPDeployment::Reload();
    if (options->crossPromotionHost) {
        CPDeployment crossPromotion = CPDeployment::Get();
        crossPromotion.ProdUrl = *options->crossPromotionHost;
        CPDeployment::Override(crossPromotion);
    }
    QuillonUtils::Random::Seed(options->seed ? *options->seed
                                             : static_cast<unsigned long long>(std::random_device{}()));

    const auto window = openWindow(!options->headless);
    const bool headless = !window;
    // Store and web links go to the desktop's handler in a window; headless runs only record them.
    if (window) engine::Application::SetUrlHandler([&window](const std::string& url) { return window->OpenUrl(url); });
    if (headless && options->screenshot) {
        std::fprintf(stderr, "tunnelworks: a screenshot needs a window; none is written\n");
    }

    content::RegisterScenes();
    engine::SceneManager::LoadSceneNow(content::BootSceneIndex);
    if (window) {
        runWindowed(*window, *options);
    } else if (options->runSeconds) {
        followTheRunsClock();
        runHeadlessFor(*options->runSeconds);
    } else {
        runHeadlessPaced();
    }

    engine::World::Get().Shutdown();
    const bool settingsSaved = engine::Settings::Save();
    if (window) window->Close();
    // The quit is the last chance to keep the progress: a failed save must not pass for a clean exit.
    if (GDAnts::LastSaveFailed() || !settingsSaved) {
        printStatus();
        std::fprintf(stderr, "tunnelworks: %s could not be written; see the log above\n",
                     GDAnts::LastSaveFailed() ? "the saved game" : "the settings");
        return 1;
    }
    return 0;
}
