#pragma once
// The development server: the game's outside services answered from local folders, on 127.0.0.1 only,
// with one line of log per request. Each service is one handler file that adds its routes
// (AbTestService.h); a new service adds its file and one line in DevServer.cpp.
//
// Requests are answered by a fixed pool of workers; a request that stalls while it is sent loses its
// worker after a second, and oversized headers (431) or bodies (413) are refused, so clients that
// send half a request cannot hold the server for long.
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace httplib {
class Server;
}

namespace devserver {

struct Options {
    int port = 8047;                       // 0: any free port (tests)
    std::filesystem::path abTestFolder;    // the A/B documents, named as the last part of their path
    std::filesystem::path campaignFolder;  // the campaigns, GAMEID.json or campaign.json for every game
    double delaySeconds = 0;               // every answer waits this long (a slow server)
    int forcedStatus = 0;                  // every answer has this status, without a body (a failing server)
};

class DevServer {
public:
    // Called from the workers, one line at a time.
    using LogLine = std::function<void(const std::string&)>;

    DevServer(Options options, LogLine log);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Takes the port on 127.0.0.1; false when it cannot (taken, or no permission).
    bool Bind();
    int Port() const { return _port; }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(_port); }
    // Answers requests until Stop, called from another thread (never from a signal handler).
    void Run();
    bool IsRunning() const;
    void Stop();

private:
    Options _options;
    LogLine _log;
    std::mutex _logMutex;
    std::unique_ptr<httplib::Server> _server;
    int _port = 0;
    int _listenSocket = -1;
    bool _bound = false;
    std::atomic<bool> _running{false};  // Run has been entered and not left
    std::atomic<bool> _stopRequested{false};
};

}  // namespace devserver
