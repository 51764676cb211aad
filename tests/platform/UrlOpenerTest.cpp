// The URL opener keeps every request and hands it to the backend's handler when there is one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "platform/UrlOpener.h"

namespace {

class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override { platform::UrlOpener::ClearRequests(); }
    void TearDown() override {
        // The handler a test installs may refer to that test's locals, which are gone by now, so
        // it must not stay set for the next test.
        engine::Application::SetUrlHandler(nullptr);
        platform::UrlOpener::ClearRequests();
    }
};

TEST_F(UrlOpenerTest, RecordsEveryRequestAndReportsWhetherTheSystemTookIt) {
    EXPECT_FALSE(platform::UrlOpener::Open("market://one")) << "no handler: recorded only";
    std::vector<std::string> handed;
    bool accept = true;
    engine::Application::SetUrlHandler([&](const std::string& url) {
        handed.push_back(url);
        return accept;
    });
    EXPECT_TRUE(platform::UrlOpener::Open("market://two"));
    accept = false;
    EXPECT_FALSE(platform::UrlOpener::Open("https://three"));
    EXPECT_EQ(handed, (std::vector<std::string>{"market://two", "https://three"}));
    EXPECT_EQ(platform::UrlOpener::Requests(),
              (std::vector<std::string>{"market://one", "market://two", "https://three"}));
}

}  // namespace
