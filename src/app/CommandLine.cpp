/*
 * Turns argv into an Options value, or into an error text and nullopt at the first argument it
 * cannot accept. One pass over the arguments matches each against a chain of names, takes a value
 * where the option needs one and checks it at once, so later code can rely on the ranges and
 * spellings. Rules that involve two options wait until the pass is over, because options may come
 * in any order. Options that shape a session are also listed by name on the way, which lets a
 * replay refuse them at the end.
 */
#include "app/CommandLine.h"

#include <cctype>
#include <charconv>
#include <cstring>
#include <sstream>

#include "autoplay/Policy.h"
#include "debug/DebugTools.h"

namespace app {
namespace {

// Succeeds only when the whole text is one number that fits T: from_chars must report no error and
// must stop exactly at the end. "12x" stops at the x and fails, as does an empty text. from_chars
// skips no leading spaces and takes no plus sign, and for an unsigned T it refuses "-1" instead of
// wrapping it round. On a parse error out keeps its earlier value.
template <typename T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

// About 31 years of game time: far beyond any run, and its frame count stays exact.
constexpr double kMaxRunSeconds = 1e9;

// "http://" or "https://" and then a host.
bool isWebAddress(const std::string& text) {
    for (const std::string scheme : {"http://", "https://"}) {
        if (text.starts_with(scheme)) return text.size() > scheme.size() && text[scheme.size()] != '/';
    }
    return false;
}

}  // namespace

// This text is written by hand, apart from the parser's chain of names, so an option added to or
// changed in ParseCommandLine needs the same change here.
const char* Usage() {
    return "Usage: tunnelworks [options]\n"
           "  --headless            run without a window\n"
           "  --data-dir DIR        keep the save file and settings in DIR\n"
           "  --assets DIR          read the game's data files from DIR\n"
           "  --run-seconds N       run N seconds of the game, then quit (saves). The run counts game frames\n"
           "                        at the target rate (60 a second); frames in which the game stands\n"
           "                        still behind an advert do not count. Headless, or with --screenshot,\n"
           "                        the frames run as fast as the machine allows; in a window without\n"
           "                        --screenshot at the game's own pace. A fast run's clock (leave time,\n"
           "                        advert and rating timers) moves with its frames. A headless run passes\n"
           "                        the frames in which nothing is due without computing them\n"
           "  --every-frame         headless with --run-seconds: compute every frame, even those in which\n"
           "                        nothing is due (the run ends in the same save)\n"
           "  --platform NAME       android, ios or desktop (default desktop)\n"
           "  --seed N              fix the random source, for repeatable runs\n"
           "  --ab-host URL         fetch the A/B document from URL (e.g. http://127.0.0.1:8047) instead of\n"
           "                        deployment.json's abTestHost\n"
           "  --cp-host URL         fetch the cross-promotion campaign from URL (e.g. http://127.0.0.1:8047)\n"
           "                        instead of deployment.json's crossPromotionUrl\n"
           "  --rc-host URL         fetch the remote configuration from URL instead of deployment.json's\n"
           "                        remoteConfigHost\n"
           "  --screenshot FILE     with --run-seconds: write a PNG of the window's last frame before quitting\n"
           "  --restore-backup      start from the newest backup of the save (GDAnts.bak1..bak3) that loads\n"
           "  --export-save FILE    write the saved game as a save code (one line of text) to FILE, then exit\n"
           "  --import-save FILE    take in the save code in FILE (the save it replaces becomes GDAnts.bak1),\n"
           "                        then exit; a damaged code is refused with exit status 2\n"
           "  --dev-tools           put the testers' tools in the game (DEV button, bottom right)\n"
           "  --open-tools LIST     with the tools, open these windows from the start: a comma list of\n"
           "                        menu, console, small-console, stage-order, log, frame-time, time-scale,\n"
           "                        services\n"
           "  --autoplay POLICY     a bot plays through the controls: idle, casual or engaged\n"
           "  --report FILE.csv     write one row of progress per game minute to FILE.csv\n"
           "  --region XX           the device's region code (default: the locale's); inside the consent\n"
           "                        zones (DE, FR, GB, ...) the first start asks for consent\n"
           "  --consent WHAT        headless: accept answers the consent popup (the default), wait leaves\n"
           "                        it open, so the game scene never starts\n"
           "  --ads-test-mode MODE  on: placeholder adverts; off: the simulated ad network (default: on for\n"
           "                        desktop, off for android and ios)\n"
           "  --record FILE         write the session down as a replay in FILE (written when the game quits)\n"
           "  --replay FILE         play the replay in FILE back, headless or in a window, in a fresh data\n"
           "                        folder (a temporary one unless --data-dir names an empty one); nothing\n"
           "                        goes to the network. A damaged replay or one of another version is\n"
           "                        refused with exit status 2\n"
           "  --help                show this text\n";
}

// On nullopt, error holds a message that names the option or value at fault. When an option is
// repeated the last value wins, except that --open-tools adds to the windows already named. An
// empty argv gives the default Options.
std::optional<Options> ParseCommandLine(int argc, char** argv, std::string& error) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An empty value would quietly mean the current folder or no file at all; one that starts with
        // "--" is the next option, its own value forgotten.
        auto value = [&](std::string& out) {
            // The bounds test must stay first, since the other two read argv[i + 1]. Only a double
            // dash counts as a forgotten value: "--seed -5" takes "-5" as the value, and the
            // number check then refuses it.
            if (i + 1 >= argc || argv[i + 1][0] == '\0' || std::strncmp(argv[i + 1], "--", 2) == 0) {
                error = arg + " needs a value";
                if (i + 1 < argc) error += std::string(", not '") + argv[i + 1] + "'";
                return false;
            }
            // Moving i past the value keeps the loop from reading it as the next option.
            out = argv[++i];
            return true;
        };
        // A service's address: the game speaks HTTP only.
        auto webAddress = [&](std::string& out) {
            // A missing value has already set its own error, which must not be replaced by the one
            // about addresses.
            if (!value(out)) return false;
            if (!isWebAddress(out)) {
                error = arg + " needs an http:// or https:// address with a host, not '" + out + "'";
                return false;
            }
            return true;
        };
        std::string v;
        // A replay's services' addresses do not matter: it asks no server anything.
        static const std::set<std::string> notSetup = {"--headless", "--data-dir", "--screenshot", "--replay", "--help",
                                                       "-h",         "--ab-host",  "--cp-host",    "--rc-host"};
        // Runs before the option is recognised, so a new option counts as set-up, and is refused
        // beside --replay, until it is added to notSetup. An unknown name may land in the list
        // too, but the parse then fails and the list is discarded.
        if (arg.starts_with("--") && !notSetup.contains(arg)) options.setupOptions.push_back(arg);
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--every-frame") {
            options.everyFrame = true;
        } else if (arg == "--restore-backup") {
            options.restoreBackup = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--data-dir") {
            if (!value(v)) return std::nullopt;
            options.dataDir = v;
        } else if (arg == "--assets") {
            if (!value(v)) return std::nullopt;
            options.assetsDir = v;
        } else if (arg == "--ab-host") {
            if (!webAddress(v)) return std::nullopt;
            options.abTestHost = v;
        } else if (arg == "--cp-host") {
            if (!webAddress(v)) return std::nullopt;
            options.crossPromotionHost = v;
        } else if (arg == "--rc-host") {
            if (!webAddress(v)) return std::nullopt;
            options.remoteConfigHost = v;
        } else if (arg == "--export-save") {
            if (!value(v)) return std::nullopt;
            options.exportSave = v;
        } else if (arg == "--import-save") {
            if (!value(v)) return std::nullopt;
            options.importSave = v;
        } else if (arg == "--record") {
            if (!value(v)) return std::nullopt;
            options.record = v;
        } else if (arg == "--replay") {
            if (!value(v)) return std::nullopt;
            options.replay = v;
        } else if (arg == "--screenshot") {
            if (!value(v)) return std::nullopt;
            options.screenshot = v;
        } else if (arg == "--autoplay") {
            if (!value(v)) return std::nullopt;
            // The name is checked here but stored as text, so whoever uses the option looks the
            // policy up again.
            if (!autoplay::PolicyNamed(v)) {
                error = std::string("--autoplay needs a policy (") + autoplay::PolicyNames() + "), not '" + v + "'";
                return std::nullopt;
            }
            options.autoplay = v;
        } else if (arg == "--report") {
            if (!value(v)) return std::nullopt;
            options.report = v;
        } else if (arg == "--dev-tools") {
            options.devTools = true;
        } else if (arg == "--open-tools") {
            if (!value(v)) return std::nullopt;
            std::istringstream list(v);
            // Splits at the commas: "menu,log" gives menu and then log, and a comma at the very
            // end adds no empty name. The names go into a set, so one given twice counts once.
            for (std::string tool; std::getline(list, tool, ',');) {
                if (!DebugTools::IsToolName(tool)) {
                    error = "--open-tools does not know the tool '" + tool + "'";
                    return std::nullopt;
                }
                options.openTools.insert(tool);
            }
            // Opening a tool window implies the tools themselves, so --dev-tools need not be given
            // as well.
            options.devTools = true;
        } else if (arg == "--run-seconds") {
            double seconds = 0;
            if (!value(v)) return std::nullopt;
            // Not "inf", "nan" or 1e300: their frame counts are no number of frames, and the run would end at once.
            if (!parseNumber(v, seconds) || !(seconds >= 0 && seconds <= kMaxRunSeconds)) {
                error = "--run-seconds needs a number of seconds from 0 to 1e9, not '" + v + "'";
                return std::nullopt;
            }
            options.runSeconds = seconds;
        } else if (arg == "--seed") {
            unsigned long long seed = 0;
            if (!value(v)) return std::nullopt;
            // The seed is unsigned, so a negative number or one too large for the type is an
            // error, not a different seed.
            if (!parseNumber(v, seed)) {
                error = "--seed needs a whole number, not '" + v + "'";
                return std::nullopt;
            }
            options.seed = seed;
        } else if (arg == "--region") {
            if (!value(v)) return std::nullopt;
            // The length is tested before the two characters are read. The casts are needed
            // because isalpha and toupper are undefined for negative char values, which bytes
            // outside ASCII can have.
            if (v.size() != 2 || !std::isalpha(static_cast<unsigned char>(v[0])) ||
                !std::isalpha(static_cast<unsigned char>(v[1]))) {
                error = "--region needs a two-letter region code, not '" + v + "'";
                return std::nullopt;
            }
            // Stores the code in upper case, as Options promises: "de" becomes "DE".
            for (char& c : v) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            options.region = v;
        } else if (arg == "--consent") {
            if (!value(v)) return std::nullopt;
            if (v != "accept" && v != "wait") {
                error = "--consent must be accept or wait, not '" + v + "'";
                return std::nullopt;
            }
            options.consent = v;
        } else if (arg == "--ads-test-mode") {
            if (!value(v)) return std::nullopt;
            if (v != "on" && v != "off") {
                error = "--ads-test-mode must be on or off, not '" + v + "'";
                return std::nullopt;
            }
            // Assigning even for "off" matters: the optional then holds false, which differs from
            // being empty, the state that leaves the choice to the platform's default.
            options.adsTestMode = v == "on";
        } else if (arg == "--platform") {
            engine::Platform platform;
            if (!value(v)) return std::nullopt;
            // platform has no value until ParsePlatform succeeds, so it is read only after this
            // test.
            if (!engine::Device::ParsePlatform(v, platform)) {
                error = "--platform must be android, ios or desktop, not '" + v + "'";
                return std::nullopt;
            }
            options.platform = platform;
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    // From here on the rules concern combinations, which can be judged only when the whole line
    // has been read.
    if (options.exportSave && options.importSave) {
        error = "--export-save and --import-save are one at a time";
        return std::nullopt;
    }
    // Tests whether --run-seconds was given, not its value, so "--run-seconds 0" satisfies the
    // rule. A screenshot needs a last frame, and only a run with a set end or a replay supplies
    // one.
    if (options.screenshot && !options.runSeconds && !options.replay) {
        error = "--screenshot needs --run-seconds or --replay";
        return std::nullopt;
    }
    // Stands before the set-up check below because --export-save and --import-save are set-up
    // options too; with --replay they would otherwise get the less exact message.
    if ((options.record || options.replay) && (options.exportSave || options.importSave)) {
        error = "--record and --replay play the game; --export-save and --import-save do not";
        return std::nullopt;
    }
    // The message names the first set-up option on the line: "--seed 3 --replay f --region DE"
    // complains of --seed. As --record is also in the list, a replay cannot be recorded while it
    // plays.
    if (options.replay && !options.setupOptions.empty()) {
        error = "--replay takes the session's set-up from the replay, not from " + options.setupOptions.front();
        return std::nullopt;
    }
    return options;
}

}  // namespace app
