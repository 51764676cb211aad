/*
 * Drives the analytics facade and reads back the JSON lines its sink leaves on disk. The fixture
 * blocks the service worker with a gate before it creates the facade, so tests can log events
 * while event analytics is still unready. Settle then opens the gate and lets worker and main
 * thread catch up. The last test writes to the sink directly to check how the file is bounded.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/SDKsTW.h"
#include "engine/MainThreadDispatcher.h"
#include "platform/AnalyticsSink.h"
#include "platform/ServiceWorker.h"
#include "support/GameFixture.h"

namespace {

using platform::AnalyticsSink;

// A missing file gives an empty list, while a line that is not valid JSON throws and so fails the
// test.
std::vector<nlohmann::json> sinkLines() {
    std::vector<nlohmann::json> lines;
    std::ifstream in(AnalyticsSink::File());
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

class Analytics : public tw::test::GameFixture {
protected:
    Analytics() {
        engine::MainThreadDispatcher::Ensure();
        // The readiness check runs on the service worker, one job after another: until the test lets this
        // one end, the check waits behind it, however fast the worker is beside the facade's start.
        platform::ServiceWorker::Post([opened = _gate.get_future().share()] { opened.wait(); });
        SDKs::Create<SDKsTW>();
    }
    // The gate opens before the facade goes, also for a test that never settles, so the blocked
    // job can end.
    ~Analytics() override {
        Open();
        SDKs::Destroy();
    }
    // A promise accepts its value once and throws on a second set_value, so the flag makes
    // repeated calls harmless: Settle and the destructor both come through here.
    void Open() {
        if (!_opened) _gate.set_value();
        _opened = true;
    }
    // Each round finishes the queued worker jobs, then steps a frame for what they handed to the
    // main thread. It repeats because such a frame can queue further work.
    void Settle() {
        Open();
        for (int i = 0; i < 3; ++i) {
            platform::ServiceWorker::Drain();
            Step();
        }
    }

    std::promise<void> _gate;
    bool _opened = false;
};

TEST_F(Analytics, EventsBeforeTheEventAnalyticsSdkIsReadyAreHeldAndThenSentInOrder) {
    auto& analytics = SDKs::Instance()->Analytics();
    analytics.LogEvent("level_achieved", "007");
    analytics.LogEvent("stage_unlock");
    analytics.LogEvent("bonus_double_offline");
    EXPECT_FALSE(analytics.EventAnalytics().Initialized());
    Settle();
    EXPECT_TRUE(analytics.EventAnalytics().Initialized());
    EXPECT_EQ(analytics.EventAnalytics().Buffered(), 0u);
    analytics.LogEvent("bonus_upmoney");
    std::vector<std::string> sent;
    for (const auto& line : sinkLines()) {
        // Other services may record the same event, so only this service's lines count towards the
        // order.
        if (line["service"] == "event-analytics") sent.push_back(line["event"]);
    }
    EXPECT_EQ(sent,
              (std::vector<std::string>{"level_achieved", "stage_unlock", "bonus_double_offline", "bonus_upmoney"}));
    const auto first = sinkLines().front();
    // A lone string argument becomes a parameter name with the value "true".
    EXPECT_EQ(first["parameters"], nlohmann::json({{"007", "true"}}));
    EXPECT_TRUE(first["time"].get<std::string>().ends_with("Z")) << "UTC";
}

TEST_F(Analytics, NothingPersonalReachesTheSinkBeforeConsentAndAttributionWaitsForIt) {
    auto& sdk = *SDKs::Instance();
    Settle();
    sdk.Analytics().LogEvent("ad_show_interstitial");
    sdk.Analytics().Attribution().LogEvent("ad_interstitial_shown");
    sdk.InstallTracking().LogEvent("1st_rewarded");
    auto before = sinkLines();
    ASSERT_EQ(before.size(), 1u) << "the event-analytics line only: no social SDK, no attribution yet";
    EXPECT_FALSE(before[0].contains("device_id"));

    sdk.CheckGDPR({});  // outside the consent zones: released at once
    Settle();
    sdk.Analytics().Attribution().LogEvent("ad_interstitial_shown");
    bool attributed = false;
    for (const auto& line : sinkLines()) {
        if (line["service"] == "attribution") attributed = line["event"] == "ad_interstitial_shown";
        // The one interstitial line was written before consent and rightly lacks the device id;
        // every other line must carry it.
        if (line["event"] != "ad_show_interstitial") {
            EXPECT_TRUE(line.contains("device_id")) << line.dump();
        }
    }
    EXPECT_TRUE(attributed);
}

TEST_F(Analytics, TheFileIsBoundedAndKeepsOnePreviousFile) {
    const std::string padding(1000, 'x');
    // Only the padding is counted, so the real lines add up to more than two files of MaxBytes can
    // hold.
    for (std::size_t written = 0; written < AnalyticsSink::MaxBytes * 2 + 4096; written += padding.size()) {
        AnalyticsSink::Write("social", "padding", {{"p", padding}});
    }
    auto previous = AnalyticsSink::File();
    previous += ".1";
    EXPECT_TRUE(std::filesystem::exists(previous));
    EXPECT_LE(std::filesystem::file_size(AnalyticsSink::File()), AnalyticsSink::MaxBytes);
    EXPECT_LE(std::filesystem::file_size(previous), AnalyticsSink::MaxBytes);
}

}  // namespace
