// tunnelworks-devserver: answers the game's outside services from local folders on 127.0.0.1.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "devserver/DevServer.h"
#include "devserver/SampleCreatives.h"

#ifndef TW_ASSETS_DIR
#define TW_ASSETS_DIR "assets"
#endif

namespace {

devserver::DevServer* running = nullptr;

void onSignal(int) {
    if (running) running->Stop();
}

const char* usage() {
    return "Usage: tunnelworks-devserver [options]\n"
           "  --port N          listen on 127.0.0.1:N (default 8047; 0 picks a free port)\n"
           "  --abtest DIR      serve the A/B documents of DIR (default: the game's built-in ones)\n"
           "  --delay SECONDS   hold every answer this long (a slow or hung server)\n"
           "  --status N        answer every request with status N and no body (a failing server)\n"
           "  --make-creatives DIR  write sample creatives (videos, a PNG, a GIF) into DIR and exit\n"
           "  --help            show this text\n";
}

void logLine(const std::string& line) {
    char stamp[16];
    const std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof(stamp), "%H:%M:%S", std::localtime(&now));
    std::printf("%s %s\n", stamp, line.c_str());
    std::fflush(stdout);
}

bool number(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && *end == '\0' && end != text;
}

}  // namespace

int main(int argc, char** argv) {
    devserver::Options options;
    options.abTestFolder = std::string(TW_ASSETS_DIR) + "/abtest";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        double value = 0;
        if (arg == "--help" || arg == "-h") {
            std::printf("%s", usage());
            return 0;
        } else if (arg == "--make-creatives" && hasValue) {
            std::string error;
            for (const auto& file : devserver::WriteSampleCreatives(argv[++i], error))
                logLine("wrote " + file.string());
            if (!error.empty()) std::fprintf(stderr, "tunnelworks-devserver: %s\n", error.c_str());
            return error.empty() ? 0 : 1;
        } else if (arg == "--abtest" && hasValue) {
            options.abTestFolder = argv[++i];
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
    if (!server.Bind()) {
        std::fprintf(stderr, "tunnelworks-devserver: cannot listen on 127.0.0.1:%d\n", options.port);
        return 1;
    }
    running = &server;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    logLine("serving on " + server.Address() + " (A/B documents from " + options.abTestFolder.string() + ")");
    server.Run();
    running = nullptr;
    logLine("stopped");
    return 0;
}
