/*
 * Runs the kit against a local server and checks which square ad each ask shows, what the saved
 * record carries over, which links are fetched or opened and how a device id is made. The campaign
 * tests call Serve, then Start, then AskSquare; Start waits for a creative, so the campaign must
 * be served first. What the kit hands the game lands in listener.received, where the tracking
 * tests pick it up. The link table calls CPTrackingLink directly and needs neither world nor
 * server. Clock, device profile and URL handler are set through static functions, not held by the
 * fixture.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "crosspromo/CPDateHandler.h"
#include "crosspromo/CPSaveSystem.h"
#include "crosspromo/CPTrackingLink.h"
#include "engine/Application.h"
#include "engine/Device.h"

namespace {

using tw::test::KitFixture;
using tw::test::SquareAd;

// The length of shown also sets how many asks the test makes, so a row that should prove a reset
// needs enough entries to go past the point where all ads are capped.
struct RotationCase {
    const char* name;
    std::vector<SquareAd> ads;
    std::vector<std::string> shown;  // app names, ask after ask
};

// Plain TEST_F tests share this fixture as well; they have no parameter, so they must not call
// GetParam.
class KitRotation : public KitFixture, public ::testing::WithParamInterface<RotationCase> {};

// Each ask shows the selected ad and selects the next: the smallest priority under its capping limit,
// and a fresh cycle for every ad once all of them are capped.
TEST_P(KitRotation, AsksShowTheAdsInPriorityOrderWithinTheirCapping) {
    const RotationCase& c = GetParam();
    Serve(c.ads);
    ASSERT_TRUE(Start());
    std::vector<std::string> shown;
    // AskSquare returns an empty string when nothing arrives, so a missed ask shows up as a gap at
    // its own position in the comparison.
    for (std::size_t i = 0; i < c.shown.size(); ++i) shown.push_back(AskSquare());
    EXPECT_EQ(shown, c.shown);
}

// Each ad is {id, priority, capping}. In CappingAllowsRepeats, App 1 may show twice and App 2
// once: asks one and two give App 1, ask three App 2, then both are capped, the counts reset and
// ask four gives App 1 again. In ZeroCappingIsNeverShown, App 2 is at its limit from the start, so
// App 1 alone is reset after each ask.
INSTANTIATE_TEST_SUITE_P(
    Campaigns, KitRotation,
    ::testing::Values(
        RotationCase{
            "PriorityFirstThenAllResetWhenCapped", {{1, 1, 1}, {2, 2, 1}}, {"App 1", "App 2", "App 1", "App 2"}},
        RotationCase{"CappingAllowsRepeats", {{1, 1, 2}, {2, 2, 1}}, {"App 1", "App 1", "App 2", "App 1"}},
        RotationCase{"PriorityNotDocumentOrder", {{1, 2, 1}, {2, 1, 1}}, {"App 2", "App 1", "App 2"}},
        RotationCase{"ZeroCappingIsNeverShown", {{1, 1, 1}, {2, 1, 0}}, {"App 1", "App 1", "App 1"}}),
    [](const auto& row) { return std::string(row.param.name); });

struct CycleCase {
    const char* name;
    int hoursSinceFirstDisplay;
    std::string firstShown;
};

// Separate from KitRotation because a fixture class carries one parameter type.
class KitCappingCycle : public KitFixture, public ::testing::WithParamInterface<CycleCase> {};

// A capped ad of the saved record counts afresh once its cycle (the campaign's capping duration, 24
// hours) is over, and stays capped before that.
TEST_P(KitCappingCycle, ASavedCappedAdComesBackOnlyAfterItsCycle) {
    const CycleCase& c = GetParam();
    const auto now = std::chrono::sys_days{std::chrono::year{2024} / 5 / 17} + std::chrono::hours{9};
    // The clock is fixed before the record is built and the kit starts, so the age of the first
    // display is exactly the row's hours.
    CPDateHandler::SetClock([now] { return now; });
    CPSaveData saved;
    // Pairs of ad id and times shown: ad 1 has been shown once, which is its whole capping of 1 in
    // the campaign below.
    saved.AdsDisplayNumbers = {{1, 1}};
    saved.AdsFirstDisplayCycle = {
        {1, CPDateHandler::StringFromDate(now - std::chrono::hours{c.hoursSinceFirstDisplay})}};
    saved.UDID = "cpsaved";
    ASSERT_TRUE(CPSaveSystem::SaveCPData(saved));
    Serve({{1, 1, 1}, {2, 2, 1}});
    ASSERT_TRUE(Start());
    EXPECT_EQ(AskSquare(), c.firstShown);
    CPDateHandler::SetClock({});
}

// 25 hours is past the 24-hour cycle, so App 1 counts afresh and wins on priority; after 1 hour it
// is still capped and App 2 is next.
INSTANTIATE_TEST_SUITE_P(Cycles, KitCappingCycle,
                         ::testing::Values(CycleCase{"Over", 25, "App 1"}, CycleCase{"Running", 1, "App 2"}),
                         [](const auto& row) { return std::string(row.param.name); });

// The record written on pause brings the counters, the selection and the device id to the next start.
TEST_F(KitRotation, TheSavedRecordKeepsCountersSelectionAndDeviceId) {
    Serve({{1, 1, 1}, {2, 2, 1}});
    ASSERT_TRUE(Start());
    ASSERT_EQ(AskSquare(), "App 1");
    kit.SaveCrosspromotion();
    // Loads the record again, so the checks below look at what was stored.
    CPSaveSystem::LoadCPData();
    const auto& record = CPSaveSystem::savedData();
    ASSERT_TRUE(record);
    // An ad not yet shown is recorded too, with a count of 0. The selection already names ad 2,
    // because showing App 1 selected its successor.
    EXPECT_EQ(record->AdsDisplayNumbers, (std::vector<std::pair<int, int>>{{1, 1}, {2, 0}}));
    EXPECT_EQ(record->SelectedAdsForFormat, (std::vector<std::pair<std::string, int>>{{"square", 2}}));
    // 17 is the app id that Start passes to InitializeCrossPromo.
    EXPECT_EQ(record->JSONAppId, 17);
    EXPECT_EQ(record->UDID, CrossPromotionKit::GetUDID());
    EXPECT_FALSE(record->LastJSON.empty());
}

// An impression is reported at its link, and only for a creative that is on the device.
TEST_F(KitRotation, AnImpressionIsFetchedOnlyWhileTheCreativeFileIsThere) {
    Serve({{1, 1, 1}});
    ASSERT_TRUE(Start());
    AskSquare();
    ASSERT_EQ(listener.received.size(), 1u);
    const auto& asset = *listener.received.front();
    asset.TrackImpression();
    // The fetch finishes some frames after the call, so frames are stepped until the server has
    // counted it.
    ASSERT_TRUE(engine::HeadlessBackend::StepUntil(
        [this] { return Hits().find("/track/impression/1") != std::string::npos; }, 10))
        << Hits();
    std::filesystem::remove(asset.Path);
    asset.TrackImpression();
    // Gives a wrongly sent second fetch time to arrive; the count would then read 2 instead of 1.
    StepFrames(30);
    EXPECT_NE(Hits().find(R"("/track/impression/1":1)"), std::string::npos) << Hits();
}

// A tap opens the click link with the device id joined to its query.
TEST_F(KitRotation, AClickOpensTheLinkWithTheDeviceId) {
    Serve({{1, 1, 1}});
    ASSERT_TRUE(Start());
    AskSquare();
    ASSERT_EQ(listener.received.size(), 1u);
    std::vector<std::string> opened;
    engine::Application::SetUrlHandler([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    listener.received.front()->TrackClick();
    // The handler refers to the local vector, so it is removed before the assertion below can
    // leave the test.
    engine::Application::SetUrlHandler({});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front(), dev->Address() + "/track/click/1?remote_click_id=" +
                                  CPTrackingLink::Encode(CrossPromotionKit::GetUDID()));
}

TEST_F(KitRotation, WithoutAKnownDeviceIdTheKitMakesItsOwn) {
    engine::DeviceProfile profile;
    profile.deviceId = "n/a";
    engine::Device::SetProfile(profile);
    const std::string id = CrossPromotionKit::GetUDID();
    // 34 characters are the prefix "cp" and 32 hex digits. The digit search starts at index 2,
    // since the "p" would fail it.
    EXPECT_EQ(id.size(), 34u);
    EXPECT_TRUE(id.starts_with("cp")) << id;
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef", 2), std::string::npos) << id;
}

struct LinkCase {
    const char* name;
    std::string link;
    std::string udid;
    std::optional<std::string> click;       // none: refused
    std::optional<std::string> impression;  // none: refused
};

class TrackingLinks : public ::testing::TestWithParam<LinkCase> {};

// An impression link comes back unchanged or not at all; only the click link gets the device id.
TEST_P(TrackingLinks, JoinTheDeviceIdAndRefuseWhatIsNoWebOrStoreAddress) {
    const LinkCase& c = GetParam();
    EXPECT_EQ(CPTrackingLink::ClickUrl(c.link, c.udid), c.click);
    EXPECT_EQ(CPTrackingLink::ImpressionUrl(c.link), c.impression);
}

// The id is joined with "?" or, when a query exists, with "&", and goes before a fragment: "c#top"
// becomes "c?remote_click_id=cp1#top". Encoding works on UTF-8 bytes, so "é" turns into %C3%A9. A
// store link may be opened by a tap but has no impression to fetch.
INSTANTIATE_TEST_SUITE_P(
    Links, TrackingLinks,
    ::testing::Values(
        LinkCase{"NoQuery", "http://h/c", "cp1", "http://h/c?remote_click_id=cp1", "http://h/c"},
        LinkCase{"WithQuery", "https://h/c?a=1", "cp1", "https://h/c?a=1&remote_click_id=cp1", "https://h/c?a=1"},
        LinkCase{"BeforeFragment", "https://h/c#top", "cp1", "https://h/c?remote_click_id=cp1#top", "https://h/c#top"},
        LinkCase{"IdEncoded", "http://h/c", "a b&c=d/é", "http://h/c?remote_click_id=a%20b%26c%3Dd%2F%C3%A9",
                 "http://h/c"},
        LinkCase{"StoreLinkOpensButIsNotFetched", "market://details?id=x", "cp1",
                 "market://details?id=x&remote_click_id=cp1", std::nullopt},
        LinkCase{"Script", "javascript:alert(1)", "cp1", std::nullopt, std::nullopt},
        LinkCase{"LocalFile", "file:///etc/passwd", "cp1", std::nullopt, std::nullopt},
        LinkCase{"Empty", "", "cp1", std::nullopt, std::nullopt},
        LinkCase{"NoHost", "http://", "cp1", std::nullopt, std::nullopt},
        LinkCase{"LineBreak", "http://h/c\r\nX: y", "cp1", std::nullopt, std::nullopt}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
