/*
 * Checks how a campaign is fetched, parsed, refused or taken from a saved copy. Each load follows
 * the same path: Answer sets the server's reply, SetAppId starts the load, AwaitResult steps until
 * it ends, and the test reads the counts in results, the error log and the manager's content. The
 * server setting and the saved campaign have to be in place before SetAppId, which acts on them.
 * The sample documents are valid, and most tests change one point of them to see what that point
 * decides.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "crosspromo/CampaignFixture.h"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

json sampleAd(int id) {
    return {{"id", id},
            {"app_id", "com.qvz.other" + std::to_string(id)},
            {"version_min", 1},
            {"format", "square"},
            {"capping", 3},
            {"priority", 1},
            {"media",
             {{"asset_url", "http://127.0.0.1/creatives/" + std::to_string(id) + ".mp4"},
              {"asset_type", "video"},
              {"app_name", "Other game"},
              {"title", "Play now"},
              {"urgent_stamp", "true"},
              {"call_to_action", "Install"}}},
            {"placement",
             {{"square_rewarded", {{"impression_link", "http://127.0.0.1/i"}, {"click_link", "http://127.0.0.1/c"}}}}}};
}

json sampleCampaign() {
    // The JSON library turns a braced list into an object only when each element is a pair that
    // starts with a string. "ads" holds two whole objects, so it becomes an array. The kit accepts
    // version 2 and refuses 3.
    return {
        {"results",
         {{"version_min", 2}, {"capping_duration", 24}, {"cache_duration", 24}, {"ads", {sampleAd(7), sampleAd(8)}}}}};
}

class CPJSONManagerTest : public tw::test::CampaignFixture {};

TEST_F(CPJSONManagerTest, PostsTheGameIdAndTranslatesTheCampaign) {
    json document = sampleCampaign();
    document["results"]["ads"][1]["format"] = "banner";
    document["results"]["ads"][1]["placement"] = json::object();
    json newer = sampleAd(9);
    // An ad for version 3 is skipped, while a campaign for version 3 is refused whole. The version
    // has to be looked at before the other members: the text in "capping" would otherwise fail the
    // entire load.
    newer["version_min"] = 3;
    newer["capping"] = "not looked at";
    document["results"]["ads"].push_back(newer);
    Answer(200, document.dump());
    manager->SetAppId(54);
    ASSERT_TRUE(AwaitResult());

    const tw::test::SeenPost post = LastPost();
    EXPECT_EQ(post.path, "/api/v1/campaigns/placements");
    EXPECT_EQ(post.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(post.body, "gameId=54");

    ASSERT_EQ(results.loaded, 1);
    EXPECT_EQ(results.failed, 0);
    // The source is the full document, with the ad that was left out of Ads still in it.
    EXPECT_EQ(manager->JSONSource(), document.dump());
    EXPECT_EQ(manager->JSONRetrievalDate(), "2024/05/17 09:00:00");
    const CPJSON& campaign = manager->JSONContent();
    EXPECT_EQ(campaign.Capping_Duration, 24);
    EXPECT_EQ(campaign.Cache_Duration, 24);
    EXPECT_EQ(campaign.Min_Version, 2);
    ASSERT_EQ(campaign.Ads.size(), 2u) << "the ad for a newer kit is left out";
    const CPJSONAd& square = campaign.Ads[0];
    EXPECT_EQ(square.Id, 7);
    EXPECT_EQ(square.StoreId, "com.qvz.other7");
    EXPECT_EQ(square.Format, "square");
    EXPECT_EQ(square.Capping_Limit, 3);
    EXPECT_EQ(square.Priority, 1);
    EXPECT_EQ(square.Media.at("urgent_stamp"), "true");
    ASSERT_EQ(square.Placements.count("square_rewarded"), 1u);
    EXPECT_EQ(square.Placements.at("square_rewarded").Impression_Link, "http://127.0.0.1/i");
    EXPECT_EQ(square.Placements.at("square_rewarded").Click_Link, "http://127.0.0.1/c");
    EXPECT_EQ(campaign.Ads[1].Format, "banner");
    EXPECT_TRUE(campaign.Ads[1].Placements.empty());
}

// A document and the error lines it must cause, in order. The body is a function, so the document
// is built inside the test that uses it.
struct Refusal {
    const char* what;
    std::function<std::string()> body;
    std::vector<std::string> errors;
};

// Starts from a fresh valid campaign each time, so a row differs from an accepted document only by
// its own edit.
std::string edited(const std::function<void(json&)>& edit) {
    json document = sampleCampaign();
    edit(document);
    return document.dump();
}

// Closes the errors of each refused document. A wrong type in the campaign or in an ad logs its
// own line first, but a wrong "version_min" of the campaign gives this line alone.
const std::string kIncorrect = "CPLog : Failed to parse JSON, incorrect format";
const std::string kCampaign = "CPLog : Mismatched type in campaign attributes";
const std::string kAd = "CPLog : Mismatched type in ad source attributes";

class CampaignRefusals : public CPJSONManagerTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(CampaignRefusals, FailTheLoadWithTheirErrors) {
    Answer(200, GetParam().body());
    manager->SetAppId(54);
    ASSERT_TRUE(AwaitResult());
    EXPECT_EQ(results.failed, 1);
    EXPECT_EQ(results.loaded, 0);
    EXPECT_EQ(log.Lines(engine::LogLevel::Error), GetParam().errors);
    EXPECT_TRUE(manager->JSONSource().empty()) << "nothing of a refused document is kept";
}

// Types are strict: 2.0 is refused for an int although its value fits, and so is "24". Numbers
// outside a 32-bit int are refused rather than wrapped: 4294967296 would turn into 0, and
// -3000000000 into 1294967296. One bad ad refuses the whole campaign, also when it is the second
// and the first is fine. In the last row the brackets match, so the text is valid JSON and only
// its depth speaks against it.
INSTANTIATE_TEST_SUITE_P(
    Documents, CampaignRefusals,
    ::testing::Values(
        Refusal{"not JSON", [] { return std::string("{\"results\": "); }, {kIncorrect}},
        Refusal{"not an object", [] { return std::string("[1, 2]"); }, {kIncorrect}},
        Refusal{"no results", [] { return edited([](json& d) { d.erase("results"); }); }, {kIncorrect}},
        Refusal{"empty results", [] { return edited([](json& d) { d["results"] = json::object(); }); }, {kIncorrect}},
        Refusal{
            "results an array", [] { return edited([](json& d) { d["results"] = json::array({1}); }); }, {kIncorrect}},
        Refusal{
            "campaign too new", [] { return edited([](json& d) { d["results"]["version_min"] = 3; }); }, {kIncorrect}},
        Refusal{
            "version as text", [] { return edited([](json& d) { d["results"]["version_min"] = "2"; }); }, {kIncorrect}},
        Refusal{"version as float",
                [] { return edited([](json& d) { d["results"]["version_min"] = 2.0; }); },
                {kIncorrect}},
        Refusal{"capping duration as float",
                [] { return edited([](json& d) { d["results"]["capping_duration"] = 24.5; }); },
                {kCampaign, kIncorrect}},
        Refusal{"cache duration as text",
                [] { return edited([](json& d) { d["results"]["cache_duration"] = "24"; }); },
                {kCampaign, kIncorrect}},
        Refusal{"cache duration beyond an int",
                [] { return edited([](json& d) { d["results"]["cache_duration"] = 4294967296LL; }); },
                {kCampaign, kIncorrect}},
        Refusal{"ads an object",
                [] { return edited([](json& d) { d["results"]["ads"] = json::object(); }); },
                {kCampaign, kIncorrect}},
        Refusal{"capping as text",
                [] { return edited([](json& d) { d["results"]["ads"][1]["capping"] = "5"; }); },
                {kAd, kIncorrect}},
        Refusal{"id as float",
                [] { return edited([](json& d) { d["results"]["ads"][0]["id"] = 7.5; }); },
                {kAd, kIncorrect}},
        Refusal{"id beyond an int",
                [] { return edited([](json& d) { d["results"]["ads"][0]["id"] = -3000000000LL; }); },
                {kAd, kIncorrect}},
        Refusal{"store id as number",
                [] { return edited([](json& d) { d["results"]["ads"][0]["app_id"] = 17; }); },
                {kAd, kIncorrect}},
        Refusal{"format missing",
                [] { return edited([](json& d) { d["results"]["ads"][0].erase("format"); }); },
                {kAd, kIncorrect}},
        Refusal{"media value a number",
                [] { return edited([](json& d) { d["results"]["ads"][0]["media"]["title"] = 1; }); },
                {kAd, kIncorrect}},
        Refusal{"placement member a text",
                [] { return edited([](json& d) { d["results"]["ads"][0]["placement"]["square_rewarded"] = "x"; }); },
                {kAd, kIncorrect}},
        Refusal{"placement link a number",
                [] {
                    // One level below the row before: the placement is an object as it should be,
                    // and the link inside it is checked too.
                    return edited(
                        [](json& d) { d["results"]["ads"][0]["placement"]["square_rewarded"]["click_link"] = 3; });
                },
                {kAd, kIncorrect}},
        Refusal{
            "nested deeper than the limit",
            [] { return R"({"results":{"version_min":1,"x":)" + std::string(100, '[') + std::string(100, ']') + "}}"; },
            {kIncorrect}}));

TEST_F(CPJSONManagerTest, FailuresOfTheServerAndOfTheSettingsReportOnce) {
    Answer(500, "down");
    manager->SetAppId(54);
    ASSERT_TRUE(AwaitResult());
    EXPECT_EQ(results.failed, 1);
    EXPECT_EQ(log.Lines(engine::LogLevel::Error),
              std::vector<std::string>{"CPLog : JSON Request failed : 500 - HTTP status 500"});

    // Resets the counts but not the captured log, so the second failure counts from 0 while its
    // error is looked up as the last line.
    results = {};
    manager->SetServer(REQUEST_SERVER::UNDEFINED);
    manager->SetAppId(54);
    EXPECT_EQ(results.failed, 1) << "at once, without a request";
    EXPECT_EQ(log.Lines(engine::LogLevel::Error).back(),
              "CPLog : Target server : UNDEFINED, unable to initialize CPKit.");
}

TEST_F(CPJSONManagerTest, AnAnswerOverTheSizeCapIsRefused) {
    json document = sampleCampaign();
    // 2 << 20 is 2,097,152 spaces, which puts the answer over 2 MiB; the rest is the accepted
    // sample campaign.
    document["results"]["padding"] = std::string(2 << 20, ' ');
    Answer(200, document.dump());
    manager->SetAppId(54);
    ASSERT_TRUE(AwaitResult());
    EXPECT_EQ(results.failed, 1);
}

TEST_F(CPJSONManagerTest, TheServerSettingChoosesTheBaseUrl) {
    manager->SetServer(REQUEST_SERVER::PREPROD);
    // REQUEST_URL is called on the class, yet it follows what SetServer set through the instance.
    EXPECT_EQ(CPJSONManager::REQUEST_URL(), server.Url("/preprod/api/v1/campaigns/placements"));
    Answer(200, sampleCampaign().dump());
    manager->SetAppId(17);
    ASSERT_TRUE(AwaitResult());
    EXPECT_EQ(LastPost().path, "/preprod/api/v1/campaigns/placements");
    manager->SetServer(REQUEST_SERVER::PROD);
    EXPECT_EQ(CPJSONManager::REQUEST_URL(), server.Url("/api/v1/campaigns/placements"));
}

// savedDate, appId and environment describe the saved copy; the test itself always loads as game
// 54.
struct SavedCase {
    const char* what;
    std::string savedDate;
    int appId;
    const char* environment;
    bool reused;
};

class SavedCampaigns : public CPJSONManagerTest, public ::testing::WithParamInterface<SavedCase> {};

// The saved copy stands in for a download only while it is younger than its cache duration (24 hours
// here) and was fetched for this game from this server; otherwise the manager downloads.
TEST_P(SavedCampaigns, AreReusedOnlyWhileFreshAndForTheSameGameAndServer) {
    const SavedCase& c = GetParam();
    json saved = sampleCampaign();
    // Marks the saved copy: priority 5 comes from it, priority 1 from the server.
    saved["results"]["ads"][0]["priority"] = 5;
    manager->SetSavedCampaign(CPSavedCampaign{saved.dump(), c.savedDate, c.appId, c.environment});
    // The server is ready in the reused rows too, so the empty path there shows that no request
    // was made, not that one failed.
    Answer(200, sampleCampaign().dump());
    manager->SetAppId(54);
    ASSERT_TRUE(AwaitResult());
    ASSERT_EQ(results.loaded, 1);
    if (c.reused) {
        EXPECT_TRUE(LastPost().path.empty()) << "no request";
        EXPECT_EQ(manager->JSONRetrievalDate(), c.savedDate) << "the cache counts from its download";
        EXPECT_EQ(manager->JSONContent().Ads[0].Priority, 5);
    } else {
        EXPECT_EQ(LastPost().path, "/api/v1/campaigns/placements");
        EXPECT_EQ(manager->JSONRetrievalDate(), "2024/05/17 09:00:00");
        EXPECT_EQ(manager->JSONContent().Ads[0].Priority, 1);
    }
}

// Ages count from 2024/05/17 09:00:00. At 23 hours the copy is reused; at exactly 24 it is no
// longer younger than its cache duration. A copy dated a day ahead is refused, although its age of
// -24 hours is below the limit. The rows for another game and the other server use the 23-hour
// date, so only that one field decides.
INSTANTIATE_TEST_SUITE_P(Copies, SavedCampaigns,
                         ::testing::Values(SavedCase{"23 hours old", "2024/05/16 10:00:00", 54, "PROD", true},
                                           SavedCase{"24 hours old", "2024/05/16 09:00:00", 54, "PROD", false},
                                           SavedCase{"25 hours old", "2024/05/16 08:00:00", 54, "PROD", false},
                                           SavedCase{"another game's", "2024/05/16 10:00:00", 17, "PROD", false},
                                           SavedCase{"from the other server", "2024/05/16 10:00:00", 54, "PREPROD",
                                                     false},
                                           SavedCase{"dated in the future", "2024/05/18 09:00:00", 54, "PROD", false},
                                           SavedCase{"with an unreadable date", "yesterday", 54, "PROD", false}));

TEST_F(CPJSONManagerTest, AnUnusableSavedDocumentIsDownloadedAgain) {
    // One hour old and for the right game and server, so only the broken text can rule it out. The
    // load then goes on to the server instead of failing.
    manager->SetSavedCampaign(CPSavedCampaign{"{\"results\":", "2024/05/17 08:00:00", 54, "PROD"});
    Answer(200, sampleCampaign().dump());
    manager->SetAppId(54);
    ASSERT_TRUE(AwaitResult());
    EXPECT_EQ(results.loaded, 1);
    EXPECT_EQ(LastPost().path, "/api/v1/campaigns/placements");
}

}  // namespace
