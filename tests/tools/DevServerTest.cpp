/*
 * Runs the development server on a loopback port over a temporary A/B folder and checks which
 * documents it gives out, what it logs, and how it holds up against stalled or oversized requests.
 * Start writes the documents, binds, and runs the server on a second thread; TearDown stops and
 * joins it. The server's log lines are collected in a vector, which the tests read only after
 * stopping the server and joining its thread.
 */
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "devserver/DevServer.h"
#include "support/TempDataFolder.h"

namespace {

// The development server on a free loopback port, answering from a temporary A/B folder.
class DevServerTest : public ::testing::Test {
protected:
    // A test may pass options such as a forced status; the port and the A/B folder are overwritten
    // here whatever it gives.
    void Start(devserver::Options options = {}) {
        std::filesystem::create_directories(served);
        // This document is 19 bytes long, the size the expected log lines name.
        std::ofstream(served / "tunnel_works.json") << R"({"DefaultValue":{}})";
        std::ofstream(served / "secret.txt") << "not a document";
        // Beside the served folder: a path that climbs out of it would find this.
        std::ofstream(folder / "outside.json") << kOutside;
        options.port = 0;
        options.abTestFolder = served;
        // No lock of its own: the server hands over one line at a time.
        server =
            std::make_unique<devserver::DevServer>(options, [this](const std::string& line) { lines.push_back(line); });
        ASSERT_TRUE(server->Bind());
        // Run holds its thread until Stop, and the wait below makes sure that requests find a
        // running server.
        serving = std::thread([this] { server->Run(); });
        while (!server->IsRunning()) std::this_thread::yield();
    }
    void TearDown() override {
        // Tests that read the log have already stopped and joined by now: Stop is then called a
        // second time, and joinable() is false, so the join is skipped.
        if (server) server->Stop();
        if (serving.joinable()) serving.join();
    }
    httplib::Result Get(const std::string& path) {
        httplib::Client client("127.0.0.1", server->Port());
        return client.Get(path.c_str());
    }

    // The word "leaked" is what the tests look for in an answer, to tell whether this file got
    // out.
    static constexpr const char* kOutside = R"({"DefaultValue":{"leaked":true}})";
    tw::test::TempDataFolder folder;
    // Built from folder, so it has to be declared after it.
    const std::filesystem::path served = folder / "abtest";
    std::unique_ptr<devserver::DevServer> server;
    std::thread serving;
    std::vector<std::string> lines;
};

TEST_F(DevServerTest, ServesTheFolderDocumentsByNameAndNothingElse) {
    Start();
    struct Case {
        const char* path;
        int status;
    };
    // Besides the one real document: a name that does not exist, a file that exists but is no JSON
    // document, and three ways of writing "../outside.json". The two escaped ones become that path
    // only once the server decodes them.
    const Case cases[] = {
        {"/ad/ios/qvz/tunnel_works/tunnel_works.json", 200},
        {"/ad/ios/qvz/tunnel_works/tunnel_works_and.json", 404},
        {"/ad/ios/qvz/tunnel_works/secret.txt", 404},
        {"/ad/ios/qvz/tunnel_works/..%2Foutside.json", 404},
        {"/ad/ios/qvz/tunnel_works/%2e%2e%2foutside.json", 404},
        {"/ad/ios/qvz/tunnel_works/../outside.json", 404},
    };
    for (const Case& c : cases) {
        auto result = Get(c.path);
        ASSERT_TRUE(result) << c.path;
        EXPECT_EQ(result->status, c.status) << c.path;
        EXPECT_EQ(result->body.find("leaked"), std::string::npos) << c.path << " reached the file outside the folder";
        if (c.status == 200) {
            EXPECT_EQ(result->body, R"({"DefaultValue":{}})");
        }
    }
    // The server logs a request after its answer has gone out; once it has stopped, every line is in.
    server->Stop();
    serving.join();
    ASSERT_EQ(lines.size(), std::size(cases)) << "one line per request";
    // Each request is answered on a worker of its own, so the lines need not come in the order asked.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "127.0.0.1 GET /ad/ios/qvz/tunnel_works/tunnel_works.json -> 200 (19 bytes)"),
              lines.end());
}

// The path asked for is that of a document that exists, so the 503 and the empty body show that
// the forced status wins over the folder.
TEST_F(DevServerTest, AForcedStatusAnswersEveryRequestWithIt) {
    devserver::Options options;
    options.forcedStatus = 503;
    Start(options);
    auto result = Get("/ad/ios/qvz/tunnel_works/tunnel_works.json");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 503);
    EXPECT_TRUE(result->body.empty());
}

// 8 clients with 20 requests each must leave 160 lines. All ask for the same document, so every
// line must be the same text, and two lines mixed together would fail the comparison.
TEST_F(DevServerTest, ConcurrentRequestsLogOneWholeLineEach) {
    Start();
    constexpr int kClients = 8;
    constexpr int kRequestsEach = 20;
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([this] {
            for (int r = 0; r < kRequestsEach; ++r) Get("/ad/ios/qvz/tunnel_works/tunnel_works.json");
        });
    }
    for (auto& client : clients) client.join();
    // The lines are complete, and no longer being written, only after the stop and the join.
    server->Stop();
    serving.join();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kClients * kRequestsEach));
    for (const auto& line : lines) {
        EXPECT_EQ(line, "127.0.0.1 GET /ad/ios/qvz/tunnel_works/tunnel_works.json -> 200 (19 bytes)");
    }
}

TEST_F(DevServerTest, ClientsThatSendHalfARequestDoNotStarveTheOthers) {
    Start();
    std::vector<int> stalled;
    for (int i = 0; i < 100; ++i) {
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_GE(socket, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(server->Port()));
        ASSERT_EQ(::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        // The empty line that ends a request's head is left out, so the server has to go on
        // waiting for the rest on each of these 100 connections.
        const std::string half = "GET /ad/ios/qvz/tunnel_works/tunnel_works.json HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        ASSERT_EQ(::send(socket, half.data(), half.size(), 0), static_cast<ssize_t>(half.size()));
        stalled.push_back(socket);
    }

    httplib::Client client("127.0.0.1", server->Port());
    // Far longer than the server's own timeouts, far shorter than serving the stalled clients one by one.
    client.set_connection_timeout(20);
    client.set_read_timeout(20);
    auto result = client.Get("/ad/ios/qvz/tunnel_works/tunnel_works.json");
    // Closed before the assertions, since a failed ASSERT leaves the test at once and would keep
    // the sockets open.
    for (int socket : stalled) ::close(socket);
    ASSERT_TRUE(result) << httplib::to_string(result.error());
    EXPECT_EQ(result->status, 200);
}

TEST_F(DevServerTest, OversizedHeadersAndBodiesAreRefused) {
    Start();
    httplib::Client client("127.0.0.1", server->Port());
    httplib::Headers many;
    // 200 headers of 100 filler characters come to more than 20,000 bytes. The number in each name
    // keeps them distinct.
    for (int i = 0; i < 200; ++i) many.emplace("X-Filler-" + std::to_string(i), std::string(100, 'x'));
    auto headers = client.Get("/ad/ios/qvz/tunnel_works/tunnel_works.json", many);
    ASSERT_TRUE(headers);
    EXPECT_EQ(headers->status, 431);

    // The body is 1 MiB (1 << 20 bytes). The client must receive a proper 413 answer, not just a
    // dropped connection.
    auto body = client.Post("/ad/ios/qvz/tunnel_works/tunnel_works.json", std::string(1 << 20, 'x'), "text/plain");
    ASSERT_TRUE(body);
    EXPECT_EQ(body->status, 413);
}

}  // namespace
