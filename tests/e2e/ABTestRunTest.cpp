// The real binary against the development server, against nothing, and against a server that never
// answers: the boot always reaches the game scene, and a served document ends up in the save.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "devserver/DevServer.h"
#include "engine/DataFolder.h"
#include "support/BinaryRun.h"
#include "support/LoopbackServer.h"
#include "support/TempDataFolder.h"

namespace {

// Runs the game as a separate process, so a test can judge it by its exit code, its output and the
// save it leaves in the data folder. Both folders are new for each test.
class ABTestRun : public ::testing::Test {
protected:
    // The quotes keep a data path with spaces in one argument. The call returns when the binary
    // has ended, so anything that must serve it meanwhile needs its own thread.
    tw::test::BinaryResult run(const std::string& host, int seconds) {
        return tw::test::RunBinary("--headless --data-dir '" + data.Path().string() + "' --ab-host " + host +
                                   " --run-seconds " + std::to_string(seconds));
    }
    // A save that was not written becomes JSON null instead of a parse error on empty text.
    nlohmann::json save() const {
        return nlohmann::json::parse(engine::DataFolder::ReadText(data / "GDAnts").value_or("null"));
    }
    static bool has(const std::string& output, const std::string& text) {
        return output.find(text) != std::string::npos;
    }

    tw::test::TempDataFolder data;
    tw::test::TempDataFolder served;  // the development server's A/B folder
};

TEST_F(ABTestRun, TheServedDocumentIsStoredInTheSaveAndApplied) {
    // Two literals joined into one text without a break. The save is compared with it character
    // for character, so the layout matters as well. SpeedBoostBonus is left out on purpose of the
    // message checked below, and with a single test listed the running one can have no other name
    // than "Only".
    const std::string document =
        R"({"DefaultValue":{"XpMultiplier":3.5,"GoldenAntBonusStartDelayInSecond":12,"InABTestsFilter":100},)"
        R"("ABTests":{"Only":{"PopupType":2}}})";
    // The temporary stream closes with this statement, so the whole document is on disk before the
    // server starts.
    std::ofstream(served / "tunnel_works.json") << document;
    devserver::Options options;
    // Port 0 lets the system pick a free one, so Address() is asked for after Bind().
    options.port = 0;
    options.abTestFolder = served.Path();
    // Filled from the server's thread and read after the join, which is why no lock is needed. It
    // is declared before the server so that it outlives the callback.
    std::vector<std::string> requests;
    devserver::DevServer dev(options, [&requests](const std::string& line) { requests.push_back(line); });
    ASSERT_TRUE(dev.Bind());
    std::thread serving([&dev] { dev.Run(); });

    const auto result = run(dev.Address(), 5);
    // The server is stopped and joined before the first assertion that can leave the test:
    // destroying a thread that is still joinable ends the whole test program.
    dev.Stop();
    serving.join();
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const auto record = save()["ABTestStoredData"];
    EXPECT_EQ(record["FirstStart"], false);
    EXPECT_EQ(record["CacheAbTestJson"], document);
    EXPECT_EQ(record["NameRunningAbTest"], "Only");
    EXPECT_TRUE(has(result.output, "Set CACHE DEFAULT value: XpMultiplier = 3.5"));
    EXPECT_TRUE(has(result.output, "Set AB TEST value: PopupType=2"));
    EXPECT_TRUE(has(result.output, "The variable (SpeedBoostBonus) is NOT in current CACHE json!"));
    // One run fetches the document once; a repeated request would fail here.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(has(requests[0], "GET /ad/ios/qvz/tunnel_works/tunnel_works.json -> 200")) << requests[0];
}

TEST_F(ABTestRun, WithoutAServerTheGamePlaysOnTheBuiltInDocument) {
    tw::test::ClosedPort closed;
    tw::test::SilentServer silent;
    struct Case {
        const char* what;
        std::string host;
    };
    // The hung server costs the binary's own timeout of a few seconds, once.
    for (const Case& c : {Case{"nothing listens", closed.Url()}, Case{"never answers", silent.Url()}}) {
        // Without the old save the second case is a first start too, and the values read below
        // belong to this run. Removing a file that is not there is no error.
        std::filesystem::remove(data / "GDAnts");
        const auto started = std::chrono::steady_clock::now();
        // 90 seconds of run time are asked for, yet the run must end within 20 on the clock, so
        // --run-seconds counts game time, which passes faster without a display.
        const auto result = run(c.host, 90);
        const auto took = std::chrono::steady_clock::now() - started;
        ASSERT_EQ(result.exitCode, 0) << c.what << "\n" << result.output;
        EXPECT_LT(took, std::chrono::seconds(20)) << c.what;
        EXPECT_TRUE(has(result.output, "CACHE JSON is NOT updated.")) << c.what;
        const auto game = save();
        EXPECT_GT(game["GameInfo"]["_allMoney"].get<double>(), 0) << c.what << ": the game scene ran and earned";
        EXPECT_EQ(game["ABTestStoredData"]["FirstStart"], false) << c.what;
    }
}

}  // namespace
