// Session replays where the tester meets them, the real binary: a recorded session plays back offline to
// the same save, and a damaged or foreign replay is refused before anything is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "devserver/DevServer.h"
#include "engine/replay/ReplayFile.h"
#include "support/BinaryRun.h"
#include "support/TempDataFolder.h"

namespace {

using tw::test::ReadBytes;
using tw::test::WriteBytes;

// The version the file names, as its header stands: magic, format, then the version's length and text.
std::string versionIn(const std::string& replay) {
    // The length is two bytes, low byte first: 5 at offset 12 and 0 at offset 13 give 5 | 0 << 8 =
    // 5, and the text then starts at offset 14. The casts matter because a plain char of 0x80 or
    // more may be negative and would spread its sign bits over the sum. The replay must hold at
    // least 14 bytes, so callers hand in the intact recording, not a cut one.
    const auto length = static_cast<unsigned char>(replay[12]) | static_cast<unsigned char>(replay[13]) << 8;
    return replay.substr(14, length);
}

// One recording for the whole suite: an Android session with the simulated ad network, the bot watching
// its videos, and an A/B document from a real server that enrols the player in one of two tests.
class ReplayRun : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the long recording is paid for once; the
    // tests only read what it leaves in the static members.
    static void SetUpTestSuite() {
        served = std::make_unique<tw::test::TempDataFolder>();
        std::ofstream(*served / "tunnel_works_and.json")
            << R"({"DefaultValue":{"InABTestsFilter":100},"ABTests":{"Slow":{"XpMultiplier":0.5},"Fast":{"XpMultiplier":4.0}}})";
        devserver::Options options;
        options.port = 0;
        options.abTestFolder = served->Path();
        devserver::DevServer dev(options, [](const std::string&) {});
        // An ASSERT returns from this function, so this one stands before the thread starts; no
        // running thread is left behind if the bind fails.
        ASSERT_TRUE(dev.Bind());
        std::thread serving([&dev] { dev.Run(); });
        recorded = std::make_unique<tw::test::TempDataFolder>();
        replayFile = recorded->Path() / "session.twreplay";
        const auto result =
            tw::test::RunBinary("--headless --platform android --autoplay engaged --seed 11 --data-dir '" +
                                (recorded->Path() / "data").string() + "' --ab-host " + dev.Address() +
                                " --run-seconds 240 --record '" + replayFile.string() + "'");
        // Stop and join come before the exit status is asserted. A failed ASSERT returns at once,
        // and destroying a std::thread that was not joined ends the whole test program. The join
        // also keeps dev alive for as long as the thread uses it by reference.
        dev.Stop();
        serving.join();
        ASSERT_EQ(result.exitCode, 0) << result.output;
        // Kept as raw bytes, because the replay test compares the two saves byte for byte.
        recordedSave = ReadBytes(recorded->Path() / "data" / "GDAnts");
    }
    static void TearDownTestSuite() {
        recorded.reset();
        served.reset();
    }

    inline static std::unique_ptr<tw::test::TempDataFolder> served, recorded;
    inline static std::filesystem::path replayFile;
    inline static std::string recordedSave;
};

TEST_F(ReplayRun, ARecordedHeadlessSessionReplaysOfflineToTheSameSave) {
    // The downloaded document reached the game: the player is in one of its tests.
    EXPECT_TRUE(recordedSave.find("\"NameRunningAbTest\":\"Slow\"") != std::string::npos ||
                recordedSave.find("\"NameRunningAbTest\":\"Fast\"") != std::string::npos)
        << recordedSave;
    std::string problem;
    // The expected version is taken from the file itself, so this read cannot fail over the
    // version and the test needs no edit when the game's version changes.
    const auto replay = engine::ReplayFile::Read(ReadBytes(replayFile), versionIn(ReadBytes(replayFile)), problem);
    ASSERT_TRUE(replay) << problem;
    // One step per frame at 60 a second: the 240 recorded seconds make 14400 steps.
    EXPECT_EQ(replay->steps.size(), 240u * 60u);
    EXPECT_FALSE(replay->http.empty());
    EXPECT_FALSE(replay->answers.empty());
    EXPECT_FALSE(replay->inputs.empty()) << "the bot's taps are input like a player's";

    // The server is gone: the answers come from the file.
    tw::test::TempDataFolder fresh;
    // A folder below the temporary one that nothing has created yet, since a replay into a folder
    // that holds something is refused.
    const auto folder = fresh.Path() / "replayed";
    const auto result =
        tw::test::RunBinary("--headless --replay '" + replayFile.string() + "' --data-dir '" + folder.string() + "'");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("The replay ended in the recorded save."), std::string::npos) << result.output;
    EXPECT_EQ(ReadBytes(folder / "GDAnts"), recordedSave);
}

// One way to spoil an intact replay. The name becomes the test's suffix, so it must be letters and
// digits only; reason is a piece of the message the refusal has to print.
struct Damage {
    const char* name;
    std::string (*apply)(const std::string& replay);
    const char* reason;
};

// Takes the bytes by value, so the caller's recording stays intact. Flipping a single bit
// guarantees a changed byte, whatever it was: 0x61 becomes 0x41, and 0x41 becomes 0x61. The offset
// must lie inside the string.
std::string flip(std::string bytes, std::size_t at) {
    bytes[at] = static_cast<char>(bytes[at] ^ 0x20);
    return bytes;
}

const Damage kDamages[] = {
    {"CutInHalf", [](const std::string& r) { return r.substr(0, r.size() / 2); }, "damaged"},
    {"LastByteCut", [](const std::string& r) { return r.substr(0, r.size() - 1); }, "damaged"},
    {"HeaderCut", [](const std::string& r) { return r.substr(0, 10); }, "damaged"},
    {"PayloadByteFlipped", [](const std::string& r) { return flip(r, r.size() / 2); }, "damaged"},
    {"ChecksumByteFlipped", [](const std::string& r) { return flip(r, r.size() - 2); }, "damaged"},
    {"VersionByteFlipped", [](const std::string& r) { return flip(r, 14); }, "damaged"},
    {"AnotherVersion",
     [](const std::string& r) {
         // Read and written anew instead of patched in place: the file is then consistent in
         // itself and the version is the one thing left to refuse. A byte changed directly in the
         // version text is reported as damage, as the case above shows.
         std::string problem;
         auto replay = engine::ReplayFile::Read(r, versionIn(r), problem);
         replay->gameVersion = "0.9.0";
         return replay->Write();
     },
     "another version of the game (0.9.0"},
    {"NotAReplay", [](const std::string&) { return std::string("TW1:eJwrSS0uAQAEXQHB:1e2a3b4c\n"); }, "not a replay"},
    {"Empty", [](const std::string&) { return std::string(); }, "not a replay"},
};

// A short desktop session is enough to damage.
class RefusedReplay : public ::testing::TestWithParam<Damage> {
protected:
    // Recorded once and shared by the nine damage cases; each case spoils its own copy in memory
    // and leaves this file as it is.
    static void SetUpTestSuite() {
        recorded = std::make_unique<tw::test::TempDataFolder>();
        replayFile = recorded->Path() / "short.twreplay";
        const auto result =
            tw::test::RunBinary("--headless --seed 3 --run-seconds 2 --data-dir '" +
                                (recorded->Path() / "data").string() + "' --record '" + replayFile.string() + "'");
        ASSERT_EQ(result.exitCode, 0) << result.output;
    }
    static void TearDownTestSuite() { recorded.reset(); }

    inline static std::unique_ptr<tw::test::TempDataFolder> recorded;
    inline static std::filesystem::path replayFile;
};

TEST_P(RefusedReplay, IsRefusedWithItsReasonAndExitStatus2AndNothingIsWritten) {
    tw::test::TempDataFolder work;
    const auto file = work.Path() / "damaged.twreplay";
    WriteBytes(file, GetParam().apply(ReadBytes(replayFile)));
    // Only named, never created by the test, so finding it after the run would mean that the game
    // touched the disk before it had judged the replay.
    const auto folder = work.Path() / "replayed";
    const auto result =
        tw::test::RunBinary("--headless --replay '" + file.string() + "' --data-dir '" + folder.string() + "'");
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_NE(result.output.find("is refused: it "), std::string::npos) << result.output;
    EXPECT_NE(result.output.find(GetParam().reason), std::string::npos) << result.output;
    EXPECT_FALSE(std::filesystem::exists(folder));
}

INSTANTIATE_TEST_SUITE_P(Damages, RefusedReplay, ::testing::ValuesIn(kDamages),
                         [](const auto& test) { return std::string(test.param.name); });

// Plays the suite's undamaged recording, which leaves the occupied folder as the only ground for
// refusal.
TEST_F(ReplayRun, AReplayIntoAFolderThatHoldsAGameIsRefusedAndTheGameIsLeftAlone) {
    tw::test::TempDataFolder other;
    WriteBytes(other / "GDAnts", "{\"kept\":1}");
    const auto result = tw::test::RunBinary("--headless --replay '" + replayFile.string() + "' --data-dir '" +
                                            other.Path().string() + "'");
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_NE(result.output.find("is not empty"), std::string::npos) << result.output;
    EXPECT_EQ(ReadBytes(other / "GDAnts"), "{\"kept\":1}");
    // Counts the entries: the one save from above and no backup, temporary file or settings beside
    // it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(other.Path()), {}), 1);
}

}  // namespace
