#include <httplib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

#include "devserver/DevServer.h"
#include "support/TempDataFolder.h"

namespace {

// The development server on a free loopback port, answering from a temporary A/B folder.
class DevServerTest : public ::testing::Test {
protected:
    void Start(devserver::Options options = {}) {
        std::filesystem::create_directories(served);
        std::ofstream(served / "tunnel_works.json") << R"({"DefaultValue":{}})";
        std::ofstream(served / "secret.txt") << "not a document";
        // Beside the served folder: a path that climbs out of it would find this.
        std::ofstream(folder / "outside.json") << kOutside;
        options.port = 0;
        options.abTestFolder = served;
        server = std::make_unique<devserver::DevServer>(options, [this](const std::string& line) {
            std::lock_guard lock(mutex);
            lines.push_back(line);
        });
        ASSERT_TRUE(server->Bind());
        serving = std::thread([this] { server->Run(); });
        while (!server->IsRunning()) std::this_thread::yield();
    }
    void TearDown() override {
        if (server) server->Stop();
        if (serving.joinable()) serving.join();
    }
    httplib::Result Get(const std::string& path) {
        httplib::Client client("127.0.0.1", server->Port());
        return client.Get(path.c_str());
    }

    static constexpr const char* kOutside = R"({"DefaultValue":{"leaked":true}})";
    tw::test::TempDataFolder folder;
    const std::filesystem::path served = folder / "abtest";
    std::unique_ptr<devserver::DevServer> server;
    std::thread serving;
    std::mutex mutex;
    std::vector<std::string> lines;
};

TEST_F(DevServerTest, ServesTheFolderDocumentsByNameAndNothingElse) {
    Start();
    struct Case {
        const char* path;
        int status;
    };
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
    std::lock_guard lock(mutex);
    ASSERT_EQ(lines.size(), std::size(cases)) << "one line per request";
    // Each request is answered on a worker of its own, so the lines need not come in the order asked.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "127.0.0.1 GET /ad/ios/qvz/tunnel_works/tunnel_works.json -> 200 (19 bytes)"),
              lines.end());
}

TEST_F(DevServerTest, AForcedStatusAnswersEveryRequestWithIt) {
    devserver::Options options;
    options.forcedStatus = 503;
    Start(options);
    auto result = Get("/ad/ios/qvz/tunnel_works/tunnel_works.json");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 503);
    EXPECT_TRUE(result->body.empty());
}

}  // namespace
