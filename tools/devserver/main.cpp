// tunnelworks-devserver: answers the game's outside services from local folders on 127.0.0.1.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

#include "devserver/DevServer.h"
#include "devserver/SampleCreatives.h"

#ifndef TW_ASSETS_DIR
// A fallback relative to the working directory, used when the build defines no path.
#define TW_ASSETS_DIR "assets"
#endif
#ifndef TW_DEVSERVER_DOCUMENTS
#define TW_DEVSERVER_DOCUMENTS "tools/devserver/documents"
#endif

namespace {

// The signal handler only writes a byte here; a thread of its own reads it and stops the server, since
// a handler may interrupt the HTTP library anywhere and must not call into it.
int stopPipe[2] = {-1, -1};

// Limited to write(), which is safe to call in a signal handler.
void onSignal(int) {
    const char byte = 1;
    if (::write(stopPipe[1], &byte, 1) < 0) {
        // Nothing a handler can do: a full pipe already holds a stop.
    }
}

// Sends the same byte as a signal would, for a normal end of the server.
void wakeStopper() { onSignal(0); }

// Returned rather than printed, since --help sends it to stdout and a bad option to stderr. Keep
// it in step with the parsing in main.
const char* usage() {
    return "Usage: tunnelworks-devserver [options]\n"
           "  --port N          listen on 127.0.0.1:N (default 8047; 0 picks a free port)\n"
           "  --abtest DIR      serve the A/B documents of DIR (default: the game's built-in ones)\n"
           "  --campaign DIR    serve the campaigns of DIR (default: documents/campaign, a sample)\n"
           "  --delay SECONDS   hold every answer this long (a slow or hung server)\n"
           "  --status N        answer every request with status N and no body (a failing server)\n"
           "  --make-creatives DIR  write sample creatives (videos, a PNG, a GIF) into DIR and exit\n"
           "  --help            show this text\n";
}

// Called from the server's workers (one at a time) and from main.
void logLine(const std::string& line) {
    // The dashes stay when the local time can't be found.
    char stamp[16] = "--:--:--";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (::localtime_r(&now, &local)) std::strftime(stamp, sizeof(stamp), "%H:%M:%S", &local);
    std::printf("%s %s\n", stamp, line.c_str());
    // Flushed at once, so that lines also appear promptly when stdout is a file or a pipe.
    std::fflush(stdout);
}

// Accepts text only when strtod uses all of it: "80" passes, while "80x" and an empty argument
// fail.
bool number(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && *end == '\0' && end != text;
}

}  // namespace

int main(int argc, char** argv) {
    devserver::Options options;
    options.abTestFolder = std::string(TW_ASSETS_DIR) + "/abtest";
    options.campaignFolder = std::string(TW_DEVSERVER_DOCUMENTS) + "/campaign";
    // An option with its value missing or out of range matches no branch and ends in the last one:
    // "--port 70000", or "--port" as the last argument, prints the usage and exits with 2.
    // Fractions are cut for the port and status, so 8080.5 becomes 8080.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        double value = 0;
        if (arg == "--help" || arg == "-h") {
            std::printf("%s", usage());
            return 0;
        } else if (arg == "--make-creatives" && hasValue) {
            std::string error;
            // The files are all written before the first is logged, and the program then exits
            // without reading later options or starting a server.
            for (const auto& file : devserver::WriteSampleCreatives(argv[++i], error))
                logLine("wrote " + file.string());
            if (!error.empty()) std::fprintf(stderr, "tunnelworks-devserver: %s\n", error.c_str());
            return error.empty() ? 0 : 1;
        } else if (arg == "--abtest" && hasValue) {
            options.abTestFolder = argv[++i];
        } else if (arg == "--campaign" && hasValue) {
            options.campaignFolder = argv[++i];
        } else if (arg == "--port" && hasValue && number(argv[i + 1], value) && value >= 0 && value < 65536) {
            options.port = static_cast<int>(value);
            ++i;
        } else if (arg == "--delay" && hasValue && number(argv[i + 1], value) && value >= 0) {
            options.delaySeconds = value;
            ++i;
        } else if (arg == "--status" && hasValue && number(argv[i + 1], value) && value >= 100 && value < 600) {
            options.forcedStatus = static_cast<int>(value);
            ++i;
        } else {
            std::fprintf(stderr, "tunnelworks-devserver: bad option '%s'\n\n%s", arg.c_str(), usage());
            return 2;
        }
    }

    devserver::DevServer server(options, logLine);
    // Binding comes first, so a port in use ends the program before there is a thread to join.
    if (!server.Bind()) {
        std::fprintf(stderr, "tunnelworks-devserver: cannot listen on 127.0.0.1:%d\n", options.port);
        return 1;
    }
    // The pipe must exist before the thread reads it and before the handlers can write to it.
    if (::pipe(stopPipe) != 0) {
        std::perror("tunnelworks-devserver: pipe");
        return 1;
    }
    // Waits for one byte, retrying when a signal interrupts the read, then stops the server from
    // ordinary thread context, where locks and library calls are allowed.
    std::thread stopper([&server] {
        char byte = 0;
        while (::read(stopPipe[0], &byte, 1) < 0 && errno == EINTR) {}
        server.Stop();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // Lets system calls that support it resume after a signal instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    logLine("serving on " + server.Address() + " (A/B documents from " + options.abTestFolder.string() + ")");
    server.Run();
    // Without this byte the join below would wait forever. After a signal it is merely a second
    // byte that nobody reads.
    wakeStopper();  // the server may have ended without a signal
    // The thread refers to the local server, so it must finish before main returns.
    stopper.join();
    logLine("stopped");
    return 0;
}
