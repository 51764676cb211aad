/*
 * Boots the real scenes against loopback servers and checks what the game scene finds in
 * ABTestAnt::Instance() and in the saved game. The tests put a server's address into the
 * deployment first, then load the boot scene, then step frames until the game scene opens. Results
 * are read only after that, because the download runs while frames are stepped.
 */
#include <chrono>
#include <fstream>

#include <httplib.h>

#include "abtest/ABTestAnt.h"
#include "ads/Deployment.h"
#include "content/Scenes.h"
#include "core/GDAnts.h"
#include "devserver/DevServer.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "support/GameFixture.h"
#include "support/LoopbackServer.h"

namespace {

class ABTestBoot : public tw::test::GameFixture {
protected:
    // Changes a copy of the current deployment, so its other settings stay as they were. Call it
    // before LoadBootScene.
    static void PointAt(const std::string& host) {
        Deployment deployment = Deployment::Get();
        deployment.ABTestHost = host;
        Deployment::Override(deployment);
    }
    // Loads the boot scene with a download that gives up after `timeoutSeconds`.
    static void LoadBootScene(double timeoutSeconds) {
        engine::SceneManager::LoadSceneNow(content::BootSceneIndex);
        auto* abtest = engine::World::Get().FindObjectOfType<ABTestAnt>();
        // A fatal assertion leaves only this helper; the calling test goes on to its next line.
        ASSERT_NE(abtest, nullptr);
        ABTest::DownloadLimits limits;
        limits.connectTimeoutSeconds = timeoutSeconds;
        limits.totalTimeoutSeconds = timeoutSeconds;
        abtest->SetDownloadLimits(limits);
    }
};

TEST_F(ABTestBoot, AServerThatNeverAnswersHoldsTheBootOnlyUntilTheTimeout) {
    tw::test::SilentServer silent;
    PointAt(silent.Url());
    LoadBootScene(0.5);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(StepUntilGameScene(5));
    // The download gives up after 0.5 s. The 3 s bound leaves room for a slow machine and still
    // catches a boot that ignores the timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    EXPECT_TRUE(Logged("ZandrilJsonManager>> CACHE JSON is NOT updated."));
    EXPECT_EQ(ABTestAnt::Instance(), ABTest::Instance()) << "the game reads the engine that ran";
    EXPECT_FLOAT_EQ(ABTestAnt::Instance()->XpMultiplier(), 1.0f);
}

TEST_F(ABTestBoot, TheGameSceneOpensOnTheDocumentTheDevelopmentServerServes) {
    std::ofstream(dataFolder / "tunnel_works.json")
        << R"({"DefaultValue":{"XpMultiplier":4,"GoldenAntBonusShowTimeInSecond":32,"PopupType":2}})";
    devserver::Options options;
    // Port 0 lets the system pick a free port, so the address is known only after Bind().
    options.port = 0;
    options.abTestFolder = dataFolder.Path();
    std::vector<std::string> requests;
    devserver::DevServer dev(options, [&requests](const std::string& line) { requests.push_back(line); });
    ASSERT_TRUE(dev.Bind());
    std::thread serving([&dev] { dev.Run(); });
    PointAt(dev.Address());
    LoadBootScene(5);
    // Not an ASSERT: returning here would skip Stop() and join(), and destroying a thread that is
    // still joinable ends the whole process.
    EXPECT_TRUE(StepUntilGameScene(10));
    dev.Stop();
    // The server's callback fills `requests` without a lock, so the list is read only once the
    // serving thread has ended.
    serving.join();

    const ABTestAnt& ab = *ABTestAnt::Instance();
    EXPECT_FLOAT_EQ(ab.XpMultiplier(), 4.0f);
    EXPECT_TRUE(ab.NewPopupType());
    // The speed is 16 divided by the show time: 16 / 32 = 0.5.
    EXPECT_FLOAT_EQ(ab.GoldenAntAnimationSpeed(), 0.5f);
    EXPECT_EQ(ab.SpeedBoostBonusShowTimeInSecond(), 20) << "keys the document lacks come from the built-in one";
    EXPECT_TRUE(
        Logged("ZandrilJsonLoader>> ERROR: The variable (SpeedBoostBonus) is NOT in current CACHE json! "
               "This is not very good! Default value is used."));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].find("GET /ad/ios/qvz/tunnel_works/tunnel_works.json -> 200"), std::string::npos)
        << requests[0];
}

TEST_F(ABTestBoot, ADocumentThatNamesNoShareOfTestersAppliesFromTheFirstLaunchOn) {
    // Tests but no "InABTestsFilter": nobody joins them, and the defaults are the game's on every launch.
    const std::string document = R"({"DefaultValue":{"XpMultiplier":4,"GoldenAntBonusShowTimeInSecond":32},)"
                                 R"("ABTests":{"Slow":{"XpMultiplier":0.5}}})";
    tw::test::LoopbackServer server([&document](httplib::Server& routes) {
        routes.Get(".*", [&document](const httplib::Request&, httplib::Response& response) {
            response.set_content(document, "application/json");
        });
    });
    PointAt(server.Url());
    for (const bool firstLaunch : {true, false}) {
        SCOPED_TRACE(firstLaunch ? "first launch" : "later launch");
        EXPECT_EQ(GDAnts::Data().ABTestStoredData.FirstStart, firstLaunch);
        LoadBootScene(5);
        ASSERT_TRUE(StepUntilGameScene(10));
        EXPECT_FLOAT_EQ(ABTestAnt::Instance()->XpMultiplier(), 4.0f);
        EXPECT_EQ(ABTestAnt::Instance()->GoldenAntBonusShowTimeInSecond(), 32);
        EXPECT_EQ(GDAnts::Data().ABTestStoredData.CacheAbTestJson, document);
        EXPECT_EQ(GDAnts::Data().ABTestStoredData.NameRunningAbTest, "");
        // The next launch: a fresh process on the saved game read back from its file.
        engine::World::Get().Reset();
        content::RegisterScenes();
        // The order matters: Save() writes the record, SetData() blanks the copy in memory, and
        // Load() brings back only what the file holds. FirstStart is therefore false in the second
        // round.
        GDAnts::Save();
        GDAnts::SetData(GDContainer{});
        GDAnts::Load();
    }
    // A missing filter counts as 0, and the lowest draw is 1, so no draw can join.
    EXPECT_TRUE(
        Logged("ZandrilJsonManager>> Attempt to run AB testing. The current probability of running the AB "
               "test is 0%"));
}

}  // namespace
