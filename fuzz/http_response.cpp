// The HTTP layer's handling of what a server answers: the input is sent back byte for byte as the whole
// answer to a real request over loopback. Whatever it holds, the request ends (a response or an error),
// a success is a 2xx within the body cap, a failure says why, and the headers can be looked up.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "FuzzSupport.h"
#include "engine/Http.h"

namespace {

constexpr std::size_t kBodyCap = 4096;

// One listening socket for the process; each input answers the next connection.
class RawServer {
public:
    RawServer() {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (_listener < 0 || ::bind(_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(_listener, 4) != 0 || ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length))
            std::abort();
        _port = ntohs(address.sin_port);
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/doc"; }

    // Accepts one connection, reads the request's head, sends answer and closes.
    void AnswerOnce(const std::string& answer) const {
        const int client = ::accept(_listener, nullptr, nullptr);
        if (client < 0) return;
        std::string head;
        char buffer[1024];
        while (head.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            head.append(buffer, static_cast<std::size_t>(n));
        }
        std::size_t sent = 0;
        while (sent < answer.size()) {
            const ssize_t n = ::send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
        ::shutdown(client, SHUT_RDWR);
        ::close(client);
    }

private:
    int _listener = -1;
    int _port = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    fuzz::QuietLog();
    static const RawServer server;
    const std::string answer(reinterpret_cast<const char*>(bytes), size);

    engine::HttpRequestOptions options;
    options.connectTimeoutSeconds = 1;
    options.totalTimeoutSeconds = 2;
    options.maxBodyBytes = kBodyCap;
    options.maxRedirects = 0;  // a Location could name any host
    auto request = engine::Http::Get(server.Url(), options);
    std::thread answering([&answer] { server.AnswerOnce(answer); });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!request->IsDone() && std::chrono::steady_clock::now() < end) {
        engine::Http::DeliverFinished();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    answering.join();
    fuzz::Require(request->IsDone());  // every request ends within its own timeouts

    const engine::HttpResponse& response = request->Response();
    if (response.Succeeded()) {
        fuzz::Require(response.status >= 200 && response.status < 300);
        fuzz::Require(response.body.size() <= kBodyCap);
    } else {
        fuzz::Require(!response.ErrorText().empty());
    }
    for (const auto& [name, value] : response.headers) fuzz::Require(response.Header(name).has_value());
    (void)response.Header("Last-Modified");
    return 0;
}
