// The game's binary: reads the command line, chooses the backend and runs the frame loop until the
// game quits, always through the normal quit path (which writes the save).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "ads/Deployment.h"
#include "ads/GameAdsManagerBase.h"
#include "app/CommandLine.h"
#include "app/SessionFiles.h"
#include "app/SessionSetup.h"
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
#include "engine/Http.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/WindowBackend.h"
#include "engine/World.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/input/Input.h"
#include "engine/replay/RecordingSwitch.h"
#include "engine/replay/ReplayFile.h"
#include "engine/replay/SessionPlayer.h"
#include "engine/replay/SessionRecorder.h"
#include "platform/DeviceRegion.h"
#include "plexa/GDPRController.h"

#ifndef TW_ASSETS_DIR
#define TW_ASSETS_DIR "assets"
#endif
#ifndef TW_GAME_VERSION
#define TW_GAME_VERSION "unknown"
#endif

namespace {

// Exit statuses besides 0: 1 the save or the settings could not be written at quit, 2 a bad command line,
// a refused save code or a refused replay.
constexpr int kExitDataFolderInUse = 3;
// A replay that did not end where its recording did (another save, or an answer it never asked for).
constexpr int kExitReplayParted = 4;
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
    // Frames passed over, in which nothing was due, count as those computed would.
    void CountPassedFrames(long long frames) {
        if (engine::Time::DeltaTime() > 0) _counted += frames;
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
struct ClockStart {
    double local = 0;              // QuillonUtils::Time's seconds at the world's start
    CPDateHandler::Date utc = {};  // and the UTC date
};

ClockStart clockAtWorldStart() {
    const double realtime = engine::Time::RealtimeSinceStart();
    return {QuillonUtils::Time::DeviceLocalSeconds() - realtime,
            CPDateHandler::Now() - std::chrono::seconds(std::llround(realtime))};
}

bool clockFollowsFrames = false;

void followTheFrames(const ClockStart& start) {
    clockFollowsFrames = true;
    QuillonUtils::Time::SetClock([local = start.local] { return local + engine::Time::RealtimeSinceStart(); });
    CPDateHandler::SetClock(
        [utc = start.utc] { return utc + std::chrono::seconds(std::llround(engine::Time::RealtimeSinceStart())); });
}

// Once set (a recording's start), the clock keeps its start.
void followTheRunsClock() {
    if (!clockFollowsFrames) followTheFrames(clockAtWorldStart());
}

// Frames in which nothing is due are passed over, short of the run's last frame and of the next
// status line, so that both come in the frame they come in when every frame is computed.
void passIdleFrames(const GameFrameCount& run, double nextStatus) {
    const double step = engine::HeadlessBackend::FrameStep();
    const auto beforeStatus = static_cast<long long>((nextStatus - engine::Time::RealtimeSinceStart()) / step) - 1;
    engine::World::Get().PassIdleFrames(step, std::min(run.Left() - 1, beforeStatus));
}

// Whether frames may be passed is asked of every routine and updating component, which costs a few
// percent of a frame of a long column, and through a busy stretch of the game every ask is refused.
// After a few refusals in a row the run asks only every few frames, and again every frame once an ask
// passes some. A passable frame that is computed ends as the passed one would: only the speed changes.
class IdleAsks {
public:
    bool Due() {
        if (_skip == 0) return true;
        --_skip;
        return false;
    }
    void Answered(long long passed) {
        _refused = passed > 0 ? 0 : _refused + 1;
        _skip = std::clamp(_refused - kRefusalsBeforeSkipping, 0, kMostSkipped);
    }

private:
    static constexpr int kRefusalsBeforeSkipping = 3;
    static constexpr int kMostSkipped = 8;
    int _refused = 0;
    int _skip = 0;
};

// Fast-forward: whole frames of the target rate until the run's game frames are done.
void runHeadlessFor(double seconds, bool everyFrame) {
    GameFrameCount run(seconds);
    double nextStatus = 60.0;
    IdleAsks asks;
    while (!run.Done() && !engine::Application::IsQuitRequested()) {
        if (!everyFrame && asks.Due()) {
            const long long before = engine::Time::FrameCount();
            passIdleFrames(run, nextStatus);
            const long long passed = engine::Time::FrameCount() - before;
            run.CountPassedFrames(passed);
            asks.Answered(passed);
        }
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

// --replay: the recorded frames with their recorded steps, as fast as the machine allows headless, at
// the recorded pace in a window. The run loop's own consent answer comes where the recorded run's came.
void runReplay(engine::SessionPlayer& player, engine::WindowBackend* window, bool consentByLoop,
               const std::optional<std::string>& screenshot) {
    using clock = std::chrono::steady_clock;
    auto next = clock::now();
    for (long long frame = 1; frame <= player.Frames() && !engine::Application::IsQuitRequested(); ++frame) {
        player.BeforeFrame(frame);
        const double step = player.StepOf(frame);
        if (window) {
            window->StepFrame(step);
            window->Redraw();
            next += std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(step));
            std::this_thread::sleep_until(next);
        } else {
            engine::World::Get().Frame(step);
        }
        if (consentByLoop) answerConsent();
        pollStop();
    }
    std::printf("Replay over after %lld frames.\n", engine::Time::FrameCount());
    if (window && screenshot && !window->SaveScreenshot(*screenshot)) {
        std::fprintf(stderr, "tunnelworks: could not write the screenshot %s\n", screenshot->c_str());
    }
}

std::filesystem::path savePath() { return engine::DataFolder::Path() / "GDAnts"; }

// The developer menu's recordings: beside the save, in a folder no recording keeps.
std::filesystem::path recordingsFolder() { return engine::DataFolder::Path() / "replays"; }

std::filesystem::path newRecordingPath() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "session-%Y%m%d-%H%M%S.twreplay", &local);
    return recordingsFolder() / name;
}

bool writeRecording(const engine::ReplayFile& file, const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::absolute(path, ec).parent_path(), ec);
    if (!app::WriteWhole(path, file.Write())) {
        std::fprintf(stderr, "tunnelworks: the replay %s could not be written\n", path.c_str());
        return false;
    }
    std::printf("Replay written to %s (%zu frames).\n", path.c_str(), file.steps.size());
    std::fflush(stdout);
    return true;
}

// Starting a recording from the developer menu restarts the game from its save with --record, so that
// the recording starts where a replay does: a fresh start from the files as they are.
[[noreturn]] void restartRecording(int argc, char** argv, const std::filesystem::path& path) {
    std::vector<std::string> args{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--record" && i + 1 < argc) {
            ++i;
            continue;
        }
        args.emplace_back(argv[i]);
    }
    args.emplace_back("--record");
    args.emplace_back(path.string());
    std::vector<char*> pointers;
    for (auto& arg : args) pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::printf("Restarting the game to record it into %s.\n", path.c_str());
    std::fflush(stdout);
    ::execv("/proc/self/exe", pointers.data());
    std::fprintf(stderr, "tunnelworks: the game could not be restarted to record: %s\n", std::strerror(errno));
    std::exit(1);
}

// The window, or null for a headless run: when none is wanted, no display is named, or the window plugin
// cannot open one (each said on the console). The pictures are painted on other threads while the window
// opens; a run without one paints none.
std::unique_ptr<engine::WindowBackend> openWindow(bool wanted, int width, int height) {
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
    } else if (!window->Start(width, height, {})) {
        window.reset();
    }
    if (!window) std::printf("The window could not be opened: running headless.\n");
    return window;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = app::ParseCommandLine(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "tunnelworks: %s\n\n%s", error.c_str(), app::Usage());
        return 2;
    }
    if (options->help) {
        std::printf("%s", app::Usage());
        return 0;
    }

    // A replay is checked whole before anything is written anywhere.
    std::optional<engine::ReplayFile> replay;
    app::SessionStart start;
    if (options->replay) {
        std::string problem = "it cannot be read";
        if (const auto bytes = app::ReadWhole(*options->replay))
            replay = engine::ReplayFile::Read(*bytes, TW_GAME_VERSION, problem);
        if (replay && !app::ReadSetup(*replay, *options, start, problem)) replay.reset();
        if (!replay) {
            std::fprintf(stderr, "tunnelworks: the replay %s is refused: %s; nothing is written\n",
                         options->replay->c_str(), problem.c_str());
            return 2;
        }
        if (options->dataDir && !app::IsEmptyOrAbsent(*options->dataDir)) {
            std::fprintf(stderr, "tunnelworks: a replay plays in a fresh data folder, and %s is not empty\n",
                         options->dataDir->c_str());
            return 2;
        }
    }
    if (options->record && !std::ofstream(*options->record, std::ios::app)) {
        std::fprintf(stderr, "tunnelworks: the replay %s cannot be written\n", options->record->c_str());
        return 2;
    }

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    engine::Application::SetName("Tunnel Works", "tunnelworks");
    if (replay && !options->dataDir) {
        const auto folder = app::MakeTemporaryFolder("tunnelworks-replay");
        if (!folder) {
            std::fprintf(stderr, "tunnelworks: no temporary data folder could be made for the replay\n");
            return 1;
        }
        options->dataDir = folder->string();
    }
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
    std::filesystem::path assets =
        options->assetsDir ? std::filesystem::path(*options->assetsDir) : defaultAssets(argv[0]);
    std::optional<std::filesystem::path> replayAssets;
    if (replay) {
        std::string problem = "no temporary folder could be made for its data files";
        replayAssets = app::MakeTemporaryFolder("tunnelworks-replay-assets");
        if (!replayAssets || !app::PutBack(*replay, "data/", engine::DataFolder::Path(), problem) ||
            !app::PutBack(*replay, "assets/", *replayAssets, problem)) {
            std::fprintf(stderr, "tunnelworks: the replay cannot start: %s\n", problem.c_str());
            return 1;
        }
        assets = *replayAssets;
        std::printf("Replaying %s in the data folder %s.\n", options->replay->c_str(),
                    engine::DataFolder::Path().c_str());
    }
    engine::Resources::SetFolder(assets);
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
    if (!replay) start.seed = options->seed ? *options->seed : static_cast<unsigned long long>(std::random_device{}());
    QuillonUtils::Random::Seed(start.seed);

    const auto window = openWindow(!options->headless, replay && start.width > 0 ? start.width : kWindowWidth,
                                   replay && start.height > 0 ? start.height : kWindowHeight);
    const bool headless = !window;
    // Store and web links go to the desktop's handler in a window; headless runs and replays only record them.
    if (window && !replay)
        engine::Application::SetUrlHandler([&window](const std::string& url) { return window->OpenUrl(url); });
    if (headless && options->screenshot) {
        std::fprintf(stderr, "tunnelworks: a screenshot needs a window; none is written\n");
    }

    // A recorded or replayed session's clock follows its frames from the recorded start, as a fast run's does.
    std::optional<engine::SessionRecorder> recorder;
    std::optional<engine::SessionPlayer> player;
    bool recordingOn = false;
    bool restartToRecord = false;
    if (replay) {
        engine::Input::SetScreenSize(start.width, start.height);
        player.emplace(*replay, start.width, start.height);
        engine::SessionTap::Install(&*player);
        followTheFrames({start.localClock, start.utcClock});
    } else if (options->record) {
        const ClockStart clock = clockAtWorldStart();
        start.region = profile.regionCode;
        start.consentByLoop = headless && acceptConsent;
        start.width = engine::Input::ScreenWidth();
        start.height = engine::Input::ScreenHeight();
        start.localClock = clock.local;
        start.utcClock = clock.utc;
        engine::ReplayFile file;
        file.gameVersion = TW_GAME_VERSION;
        app::RecordSetup(*options, start, file);
        const std::vector<std::filesystem::path> skip{
            engine::DataFolder::Path() / (engine::Application::FolderName() + ".lock"), recordingsFolder(),
            *options->record};
        file.files = app::SnapshotFolder(engine::DataFolder::Path(), "data/", skip);
        for (auto& entry : app::SnapshotFolder(assets, "assets/", {})) file.files.push_back(std::move(entry));
        recorder.emplace(std::move(file));
        engine::SessionTap::Install(&*recorder);
        recordingOn = true;
        followTheFrames(clock);
    }
    if (options->devTools && !replay) {
        engine::RecordingSwitch::Set({[&recordingOn] { return recordingOn; },
                                      [&restartToRecord] {
                                          restartToRecord = true;
                                          engine::Application::Quit();
                                      },
                                      [&recorder, &recordingOn, &options] {
                                          // Stopped mid-session: the file ends here, without the save.
                                          engine::SessionTap::Install(nullptr);
                                          recordingOn = false;
                                          writeRecording(recorder->File(), *options->record);
                                      }});
    }

    content::RegisterScenes();
    // A headless run as fast as the machine allows takes its answers in frames of its own clock, from the
    // first. A window's fast run (--screenshot) does not: it keeps to real time while a request is out,
    // so that clicks given to it land in the game they are meant for.
    if (!player && options->runSeconds && headless) engine::Http::HandOverInFrames(true);
    engine::SceneManager::LoadSceneNow(content::BootSceneIndex);
    if (player) {
        runReplay(*player, window.get(), start.consentByLoop, options->screenshot);
    } else if (window) {
        runWindowed(*window, *options);
    } else if (options->runSeconds) {
        followTheRunsClock();
        runHeadlessFor(*options->runSeconds, options->everyFrame);
    } else {
        runHeadlessPaced();
    }

    engine::World::Get().Shutdown();
    const bool settingsSaved = engine::Settings::Save();
    if (window) window->Close();
    engine::SessionTap::Install(nullptr);
    // Only a recording and a replay keep or compare it: a long dock's save is megabytes.
    const auto finalSave = recordingOn || player ? app::ReadWhole(savePath()).value_or("") : std::string();
    int status = 0;
    if (recordingOn) {
        recorder->File().setup.emplace_back("final-save", finalSave);
        if (!writeRecording(recorder->File(), *options->record)) status = 1;
    }
    if (player) {
        std::error_code ec;
        std::filesystem::remove_all(*replayAssets, ec);
        const auto recordedSave = replay->Setup("final-save");
        if (const auto parted = player->Parted()) {
            std::printf("The replay parted from its recording at frame %lld.\n", *parted);
            status = kExitReplayParted;
        } else if (recordedSave && *recordedSave != finalSave) {
            std::printf("The replay ended in another save than its recording.\n");
            status = kExitReplayParted;
        } else if (recordedSave) {
            std::printf("The replay ended in the recorded save.\n");
        }
        std::printf("The replay's save is %s.\n", savePath().c_str());
    }
    // The quit is the last chance to keep the progress: a failed save must not pass for a clean exit.
    if (GDAnts::LastSaveFailed() || !settingsSaved) {
        printStatus();
        std::fprintf(stderr, "tunnelworks: %s could not be written; see the log above\n",
                     GDAnts::LastSaveFailed() ? "the saved game" : "the settings");
        return 1;
    }
    if (restartToRecord) restartRecording(argc, argv, newRecordingPath());
    return status;
}
