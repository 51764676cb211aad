#include "devserver/DevServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>

#include "devserver/AbTestService.h"
#include "devserver/CampaignService.h"
#include "devserver/CreativeService.h"
#include "devserver/RemoteConfigService.h"
#include "devserver/TrackingService.h"

namespace devserver {

namespace {

// Each connection holds one worker while its request is read, so a client that sends half a request
// must lose its worker soon, and there are enough workers that many such clients at once only delay
// the others by a read timeout or two. The library already refuses a header line over 8 KiB.
constexpr std::size_t kWorkers = 64;
constexpr time_t kReadTimeoutSeconds = 1;  // between the bytes of a request; loopback clients send at once
constexpr time_t kWriteTimeoutSeconds = 5;
constexpr std::size_t kMaxHeaders = 100;
constexpr std::size_t kMaxHeaderBytes = 32 << 10;
constexpr std::size_t kMaxBodyBytes = 64 << 10;  // the services are read, never written to

std::size_t headerBytes(const httplib::Request& request) {
    std::size_t bytes = 0;
    for (const auto& [name, value] : request.headers) bytes += name.size() + value.size();
    return bytes;
}

}  // namespace

DevServer::DevServer(Options options, LogLine log)
    : _options(std::move(options)), _log(std::move(log)), _server(std::make_unique<httplib::Server>()) {
    AbTestService::Register(*_server, _options.abTestFolder);
    CampaignService::Register(*_server, _options.campaignFolder);
    CreativeService::Register(*_server);
    TrackingService::Register(*_server);
    _server->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    RemoteConfigService::Register(*_server, RemoteConfigService::DefaultFolder());
    // An idle kept-alive connection holds Stop until it times out; a second is plenty on loopback.
    _server->set_keep_alive_timeout(1);
    _server->set_read_timeout(kReadTimeoutSeconds);
    _server->set_write_timeout(kWriteTimeoutSeconds);
    _server->set_payload_max_length(kMaxBodyBytes);
    _server->set_socket_options([this](socket_t socket) {
        httplib::default_socket_options(socket);
        _listenSocket = socket;
    });

    const double delay = _options.delaySeconds;
    const int status = _options.forcedStatus;
    _server->set_pre_routing_handler([delay, status](const httplib::Request& request, httplib::Response& response) {
        if (request.headers.size() > kMaxHeaders || headerBytes(request) > kMaxHeaderBytes) {
            response.status = 431;  // Request Header Fields Too Large
            return httplib::Server::HandlerResponse::Handled;
        }
        if (delay > 0) std::this_thread::sleep_for(std::chrono::duration<double>(delay));
        if (status <= 0) return httplib::Server::HandlerResponse::Unhandled;
        response.status = status;
        return httplib::Server::HandlerResponse::Handled;
    });
    _server->set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        if (!_log) return;
        const std::string line = request.remote_addr + " " + request.method + " " + request.path + " -> " +
                                 std::to_string(response.status) + " (" + std::to_string(response.body.size()) +
                                 " bytes)";
        std::lock_guard lock(_logMutex);
        _log(line);
    });
}

DevServer::~DevServer() { Stop(); }

bool DevServer::Bind() {
    // Loopback only: the documents are for this machine's game, not the network.
    if (_options.port == 0) {
        _port = _server->bind_to_any_port("127.0.0.1");
    } else if (_server->bind_to_port("127.0.0.1", _options.port)) {
        _port = _options.port;
    }
    _bound = _port > 0;
    // The library listens with a queue of 5: a burst of connections would have the system drop the
    // rest, a normal client's included, and make them retry a second or more later.
    if (_bound) ::listen(_listenSocket, SOMAXCONN);
    return _bound;
}

void DevServer::Run() {
    _running = true;
    if (!_stopRequested) _server->listen_after_bind();
    _running = false;
}

bool DevServer::IsRunning() const { return _server->is_running(); }

void DevServer::Stop() {
    // stop() does nothing until the accept loop has started; a Stop right after Run's thread began must
    // still end it.
    if (!_bound) return;
    // Before Run: it will not start. Run already entered: wait for its loop, then end it.
    _stopRequested = true;
    for (int i = 0; i < 2000 && !_server->is_running() && _running; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    _server->stop();
}

}  // namespace devserver
