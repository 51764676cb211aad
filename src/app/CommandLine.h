#pragma once
// The binary's command line.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Device.h"

namespace app {

struct Options {
    bool headless = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> assetsDir;
    std::optional<double> runSeconds;  // game seconds to run, as fast as possible, then quit
    bool everyFrame = false;           // headless: no frame is passed over, even when nothing is due
    std::optional<engine::Platform> platform;
    std::optional<unsigned long long> seed;
    std::optional<std::string> abTestHost;          // replaces deployment.json's abTestHost
    std::optional<std::string> crossPromotionHost;  // replaces deployment.json's crossPromotionUrl
    std::optional<std::string> remoteConfigHost;    // replaces deployment.json's remoteConfigHost
    std::optional<std::string> screenshot;          // PNG written when runSeconds ends (window only)
    bool restoreBackup = false;                     // start from the newest backup of the save that loads
    std::optional<std::string> exportSave;          // write the save's code to this file, then exit
    std::optional<std::string> importSave;          // take in the save code in this file, then exit
    bool devTools = false;
    std::set<std::string> openTools;      // debug windows open from the start (implies devTools)
    std::optional<std::string> autoplay;  // a bot plays with this policy
    std::optional<std::string> report;    // the CSV progress report, one row per game minute
    std::optional<std::string> region;    // the device's region code, two upper-case letters
    std::optional<std::string> consent;   // headless: "accept" answers the consent popup, "wait" leaves it
    std::optional<bool> adsTestMode;      // the placeholder adverts on or off, whatever the platform
    std::optional<std::string> record;    // write the session down as a replay in this file
    std::optional<std::string> replay;    // play the replay in this file back
    // The options given that set a session up (all but --headless, --data-dir, --screenshot and the
    // services' addresses): a replay takes its set-up from its file.
    std::vector<std::string> setupOptions;
    bool help = false;
};

// Parses argv; on a bad option returns nullopt and sets error.
std::optional<Options> ParseCommandLine(int argc, char** argv, std::string& error);
const char* Usage();

}  // namespace app
