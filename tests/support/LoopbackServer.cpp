/*
 * Provides loopback servers that behave in four ways: one answers over HTTP and notes the
 * requested paths, one refuses connections, one accepts them and stays silent, and one sends
 * scripted bytes. Each takes a free port chosen by the system and reports it through Url(). The
 * HTTP and scripted servers work on a thread of their own, which their destructors stop and join.
 */
#include "support/LoopbackServer.h"

#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tw::test {
namespace {

// The socket takes connections from the bind on; stop() only works once the accept loop runs.
void waitUntilRunning(httplib::Server& server) {
    // Polls every millisecond for 2000 rounds, about two seconds, and then returns even if the
    // server is not running.
    for (int i = 0; i < 2000 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// A socket bound to a free loopback port, listening when asked; its port.
int bindLoopback(int& socketOut, bool listening, const char* what) {
    socketOut = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname below reads back which one it was.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    // The calls run from left to right and stop at the first failure, so nothing is bound or
    // listened on without a valid socket.
    if (socketOut < 0 || ::bind(socketOut, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        (listening && ::listen(socketOut, 16) != 0) ||
        ::getsockname(socketOut, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error(std::string("no loopback port for the ") + what);
    }
    return ntohs(address.sin_port);
}

}  // namespace

LoopbackServer::LoopbackServer(const std::function<void(httplib::Server&)>& routes)
    : _server(std::make_unique<httplib::Server>()) {
    routes(*_server);
    // One request per connection: an idle kept-alive connection would hold the server's stop for seconds.
    _server->set_keep_alive_max_count(1);
    // The logger runs on the server's threads while a test may be calling Requests(), hence the
    // lock on both sides.
    _server->set_logger([this](const httplib::Request& request, const httplib::Response&) {
        std::lock_guard lock(_mutex);
        _requests.push_back(request.path);
    });
    // Binding before the thread starts makes the port known, and a failure throwable, while no
    // thread is running yet.
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0) throw std::runtime_error("no loopback port for the test server");
    _thread = std::thread([this] { _server->listen_after_bind(); });
    waitUntilRunning(*_server);
}

LoopbackServer::~LoopbackServer() {
    // stop() ends the accept loop, without which join() would wait forever.
    _server->stop();
    if (_thread.joinable()) _thread.join();
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

std::vector<std::string> LoopbackServer::Requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

// Bound but not listening: the system refuses connections, and holding the port keeps another
// program from opening it.
ClosedPort::ClosedPort() : _port(bindLoopback(_socket, false, "closed port")) {}

ClosedPort::~ClosedPort() {
    if (_socket >= 0) ::close(_socket);
}

std::string ClosedPort::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

// Listening without ever accepting: the system completes the connection from its queue, and the
// client then waits for an answer that does not come.
SilentServer::SilentServer() : _port(bindLoopback(_socket, true, "silent server")) {}

SilentServer::~SilentServer() {
    if (_socket >= 0) ::close(_socket);
}

std::string SilentServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

ScriptedServer::ScriptedServer(std::function<std::string(std::size_t)> next)
    : _next(std::move(next)), _port(bindLoopback(_socket, true, "scripted server")) {
    // Started in the body, after _next, _socket and _port are set, because serve() uses the first
    // two at once.
    _thread = std::thread([this] { serve(); });
}

ScriptedServer::~ScriptedServer() {
    // The order matters: the flag lets serve() leave its waits, the join makes sure it has, and
    // only then is the socket it polls closed.
    _stopping = true;
    if (_thread.joinable()) _thread.join();
    if (_socket >= 0) ::close(_socket);
}

std::string ScriptedServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

// Waits in short steps, so that the destructor's stop is seen soon.
void ScriptedServer::serve() {
    const auto ready = [this](int fd, short events) {
        while (!_stopping) {
            pollfd entry{fd, events, 0};
            // Waits at most 20 ms before looking at the stop flag again. An error or hang-up also
            // counts as ready, and the recv or send that follows then reports it.
            if (::poll(&entry, 1, 20) > 0) return true;
        }
        return false;
    };
    // A client that stops reading must not hold the server's stop up: it sends only when the socket has room.
    const auto sendAll = [&ready](int fd, std::string_view bytes) {
        while (!bytes.empty()) {
            if (!ready(fd, POLLOUT)) return false;
            // MSG_NOSIGNAL turns a connection closed by the client into an error instead of a
            // signal that would end the test program; MSG_DONTWAIT keeps a full socket from
            // blocking.
            const auto sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent < 0 && (errno == EAGAIN || errno == EINTR)) continue;
            if (sent < 0) return false;
            // send may take only part of the bytes: if 3 of 10 go out, the loop continues with the
            // other 7.
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    };
    while (ready(_socket, POLLIN)) {
        const int client = ::accept(_socket, nullptr, nullptr);
        if (client < 0) continue;
        std::string head;
        char buffer[4096];
        // Reads up to the blank line that ends the request's head, however it is split into
        // packets; the content is not looked at.
        while (head.find("\r\n\r\n") == std::string::npos && ready(client, POLLIN)) {
            const auto got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            head.append(buffer, static_cast<std::size_t>(got));
        }
        // Pieces are numbered from 0 for each connection. An empty piece ends the answer, and
        // clients are served one after another.
        for (std::size_t i = 0; !_stopping; ++i) {
            const std::string piece = _next(i);
            if (piece.empty() || !sendAll(client, piece)) break;
        }
        ::close(client);
    }
}

}  // namespace tw::test
