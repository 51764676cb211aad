#pragma once
// Real HTTP servers on 127.0.0.1 for tests, on ports the system picks.
//
// LoopbackServer answers with cpp-httplib on its own threads: give it the routes, then read Url(path).
// SilentServer accepts connections (the system does, from its backlog) and never answers a byte: the
// server that hangs.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace tw::test {

class LoopbackServer {
public:
    explicit LoopbackServer(const std::function<void(httplib::Server&)>& routes);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return _port; }
    std::string Url(const std::string& path = "") const;
    // The paths requested so far, in order.
    std::vector<std::string> Requests() const;

private:
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
    mutable std::mutex _mutex;
    std::vector<std::string> _requests;
};

// A loopback port that is taken and never listened on: a connection to it is refused at once, whatever
// else runs on the machine (a development server on its usual port included).
class ClosedPort {
public:
    ClosedPort();
    ~ClosedPort();
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;

    std::string Url(const std::string& path = "") const;

private:
    int _socket = -1;
    int _port = 0;
};

class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    std::string Url(const std::string& path = "") const;

private:
    int _socket = -1;
    int _port = 0;
};

// ScriptedServer answers each connection, once the request's head is in, with the pieces `next` gives (it is
// called with each piece's number) until it gives an empty one or the client hangs up: for answers no
// well-behaved server gives, such as a head that never ends.
class ScriptedServer {
public:
    explicit ScriptedServer(std::function<std::string(std::size_t)> next);
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    std::string Url(const std::string& path = "") const;

private:
    void serve();

    std::function<std::string(std::size_t)> _next;
    int _socket = -1;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    std::thread _thread;
};

}  // namespace tw::test
