/*
 * Writes a session's starting conditions into a replay as name and text pairs, and reads them back
 * into Options and SessionStart. RecordSetup and ReadSetup mirror each other, so a name or format
 * changed in one must change in the other. Conditions that a session cannot do without are always
 * written and are required on reading, while the optional ones are written only when they were
 * given, and their absence carries meaning.
 */
#include "app/SessionSetup.h"

#include <charconv>
#include <cstdio>
#include <sstream>

#include "autoplay/Policy.h"
#include "debug/DebugTools.h"

namespace app {
namespace {

// The whole text must be the number, so "720p" fails.
template <typename T>
bool number(const std::string& text, T& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size();
}

// Seventeen significant digits are enough for any double to read back as the same value; 0.1 is
// written as 0.10000000000000001.
std::string exactly(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

}  // namespace

void RecordSetup(const Options& options, const SessionStart& start, engine::ReplayFile& replay) {
    auto& setup = replay.setup;
    setup.emplace_back("seed", std::to_string(start.seed));
    // Defaults are written out, here and for consent, so the replay does not depend on what a
    // missing option means.
    setup.emplace_back("platform", engine::Device::PlatformName(options.platform.value_or(engine::Platform::Desktop)));
    setup.emplace_back("region", start.region);
    setup.emplace_back("consent", options.consent.value_or("accept"));
    setup.emplace_back("consent-by-loop", start.consentByLoop ? "1" : "0");
    if (options.adsTestMode) setup.emplace_back("ads-test-mode", *options.adsTestMode ? "on" : "off");
    if (options.abTestHost) setup.emplace_back("ab-host", *options.abTestHost);
    if (options.crossPromotionHost) setup.emplace_back("cp-host", *options.crossPromotionHost);
    if (options.remoteConfigHost) setup.emplace_back("rc-host", *options.remoteConfigHost);
    if (options.restoreBackup) setup.emplace_back("restore-backup", "1");
    // The bot plays again in the replay: its taps give way to the recorded ones, but its choices draw
    // from the game's random source as they did.
    if (options.autoplay) setup.emplace_back("autoplay", *options.autoplay);
    if (options.devTools) {
        std::string tools;
        for (const auto& tool : options.openTools) tools += (tools.empty() ? "" : ",") + tool;
        // Written even when no window is named, since the entry's presence alone turns the tools
        // on.
        setup.emplace_back("dev-tools", tools);
    }
    setup.emplace_back("screen", std::to_string(start.width) + "x" + std::to_string(start.height));
    setup.emplace_back("clock-local", exactly(start.localClock));
    setup.emplace_back("clock-utc", std::to_string(start.utcClock.time_since_epoch().count()));
}

// On false, problem holds the reason, and options and start may already be partly filled, so
// neither should be used.
bool ReadSetup(const engine::ReplayFile& replay, Options& options, SessionStart& start, std::string& problem) {
    // Keeps the first missing name only, and returns an empty text so that reading can go on to a
    // single check.
    const auto need = [&](const char* name) -> std::string {
        if (auto value = replay.Setup(name)) return *value;
        if (problem.empty()) problem = std::string("its set-up has no ") + name;
        return {};
    };
    problem.clear();
    engine::Platform platform = engine::Platform::Desktop;
    const std::string screen = need("screen");
    // "1280x720" splits at index 4 into width 1280 and height 720.
    const auto by = screen.find('x');
    long long utc = 0;
    const bool read = number(need("seed"), start.seed) && engine::Device::ParsePlatform(need("platform"), platform) &&
                      by != std::string::npos && number(screen.substr(0, by), start.width) &&
                      number(screen.substr(by + 1), start.height) && number(need("clock-local"), start.localClock) &&
                      number(need("clock-utc"), utc);
    // A missing entry also makes read false, so this test comes first to keep the message that
    // names it.
    if (!problem.empty()) return false;
    if (!read) {
        problem = "its set-up is not one this game can run";
        return false;
    }
    options.platform = platform;
    start.region = need("region");
    options.region = start.region;
    options.consent = need("consent");
    // The entries required after the check above are caught by the final test of problem.
    start.consentByLoop = need("consent-by-loop") == "1";
    start.utcClock = std::chrono::sys_seconds(std::chrono::seconds(utc));
    options.seed = start.seed;
    if (auto mode = replay.Setup("ads-test-mode")) options.adsTestMode = *mode == "on";
    options.abTestHost = replay.Setup("ab-host");
    options.crossPromotionHost = replay.Setup("cp-host");
    options.remoteConfigHost = replay.Setup("rc-host");
    options.restoreBackup = replay.Setup("restore-backup").has_value();
    options.autoplay = replay.Setup("autoplay");
    if (options.autoplay && !autoplay::PolicyNamed(*options.autoplay)) {
        problem = "its bot plays a policy this game does not know (" + *options.autoplay + ")";
        return false;
    }
    if (auto tools = replay.Setup("dev-tools")) {
        options.devTools = true;
        std::istringstream list(*tools);
        for (std::string tool; std::getline(list, tool, ',');) {
            // A window name this game does not know is passed over, while an unknown bot policy
            // refuses the replay, because the bot's choices draw on the random source.
            if (DebugTools::IsToolName(tool)) options.openTools.insert(tool);
        }
    }
    return problem.empty();
}

}  // namespace app
