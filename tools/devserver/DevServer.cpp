#include "devserver/DevServer.h"

#include <httplib.h>

#include <chrono>
#include <thread>

#include "devserver/AbTestService.h"
#include "devserver/RemoteConfigService.h"

namespace devserver {

DevServer::DevServer(Options options, LogLine log)
    : _options(std::move(options)), _log(std::move(log)), _server(std::make_unique<httplib::Server>()) {
    AbTestService::Register(*_server, _options.abTestFolder);
    RemoteConfigService::Register(*_server, RemoteConfigService::DefaultFolder());
    // An idle kept-alive connection holds Stop until it times out; a second is plenty on loopback.
    _server->set_keep_alive_timeout(1);

    if (_options.delaySeconds > 0 || _options.forcedStatus > 0) {
        const double delay = _options.delaySeconds;
        const int status = _options.forcedStatus;
        _server->set_pre_routing_handler([delay, status](const httplib::Request&, httplib::Response& response) {
            if (delay > 0) std::this_thread::sleep_for(std::chrono::duration<double>(delay));
            if (status <= 0) return httplib::Server::HandlerResponse::Unhandled;
            response.status = status;
            return httplib::Server::HandlerResponse::Handled;
        });
    }
    _server->set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        if (_log) {
            _log(request.remote_addr + " " + request.method + " " + request.path + " -> " +
                 std::to_string(response.status) + " (" + std::to_string(response.body.size()) + " bytes)");
        }
    });
}

DevServer::~DevServer() { Stop(); }

bool DevServer::Bind() {
    // Loopback only: the documents are for this machine's game, not the network.
    if (_options.port == 0) {
        _port = _server->bind_to_any_port("127.0.0.1");
        _bound = _port > 0;
        return _bound;
    }
    if (!_server->bind_to_port("127.0.0.1", _options.port)) return false;
    _port = _options.port;
    _bound = true;
    return true;
}

void DevServer::Run() {
    _running = true;
    _server->listen_after_bind();
    _running = false;
}

bool DevServer::IsRunning() const { return _server->is_running(); }

void DevServer::Stop() {
    // stop() does nothing until the accept loop has started; a Stop right after Run's thread began must
    // still end it.
    if (!_bound) return;
    for (int i = 0; i < 2000 && !_server->is_running() && _running; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    _server->stop();
}

}  // namespace devserver
