// Command lines the game cannot take as they stand: each is refused with its reason and status 2
// before the game reads or writes anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/BinaryRun.h"
#include "support/TempDataFolder.h"

namespace {

using tw::test::RunBinary;

struct BadLine {
    // Added after --headless and a valid --data-dir, so an entry that names --data-dir gives that
    // option a second time.
    const char* args;
    const char* reason;  // part of the message
};

// The first entry for a rule tends to spell out the message and its neighbours only the part that
// varies. Numbers sit just past their limits where there is one: 1000000001 is one over 1e9, and
// 18446744073709551616 is 2^64, one more than an unsigned 64-bit integer holds.
const BadLine kBadLines[] = {
    {"--run-seconds inf", "--run-seconds needs a number of seconds from 0 to 1e9, not 'inf'"},
    {"--run-seconds nan", "not 'nan'"},
    {"--run-seconds 1e300", "not '1e300'"},
    {"--run-seconds 1000000001", "not '1000000001'"},
    {"--run-seconds -1", "not '-1'"},
    {"--run-seconds 5s", "not '5s'"},
    {"--run-seconds soon", "not 'soon'"},
    {"--run-seconds ''", "--run-seconds needs a value"},
    {"--data-dir ''", "--data-dir needs a value"},
    {"--data-dir --headless", "--data-dir needs a value, not '--headless'"},
    {"--data-dir", "--data-dir needs a value"},
    {"--assets ''", "--assets needs a value"},
    {"--report ''", "--report needs a value"},
    {"--run-seconds 1 --screenshot ''", "--screenshot needs a value"},
    {"--screenshot shot.png", "--screenshot needs --run-seconds"},
    {"--ab-host http://", "--ab-host needs an http:// or https:// address with a host, not 'http://'"},
    {"--ab-host https:///tunnel_works.json", "with a host"},
    {"--ab-host ftp://127.0.0.1", "with a host"},
    {"--seed -1", "--seed needs a whole number, not '-1'"},
    {"--seed 18446744073709551616", "--seed needs a whole number"},
    {"--platform windows", "--platform must be android, ios or desktop"},
    {"--autoplay lazy", "--autoplay needs a policy"},
    {"--open-tools console,,log", "--open-tools does not know the tool ''"},
    {"--open-tools ''", "--open-tools needs a value"},
    {"--record ''", "--record needs a value"},
    {"--replay", "--replay needs a value"},
    {"--replay session.twreplay --seed 3", "--replay takes the session's set-up from the replay, not from --seed"},
    {"--replay session.twreplay --platform android", "not from --platform"},
    {"--record session.twreplay --export-save code.txt", "--record and --replay play the game"},
    {"--fast", "unknown option '--fast'"},
};

TEST(CommandLine, ALineThatCannotMeanWhatItSaysIsRefusedWithStatus2AndTouchesNothing) {
    tw::test::TempDataFolder temp;
    // Only a path inside the temporary folder, not created here, so that its mere existence later
    // shows the binary got as far as making it. All entries share it: once one has made it, those
    // after it fail the same check, and the first one reported is the cause.
    const auto data = temp / "data";
    for (const BadLine& line : kBadLines) {
        const auto result = RunBinary("--headless --data-dir '" + data.string() + "' " + line.args);
        EXPECT_EQ(result.exitCode, 2) << line.args << "\n" << result.output;
        // The reason has to stand in the first line, ahead of the usage text; with no line break
        // in the output, find gives npos and substr takes the whole of it.
        const std::string message = result.output.substr(0, result.output.find('\n'));
        EXPECT_TRUE(message.starts_with("tunnelworks: ")) << line.args << "\n" << result.output;
        EXPECT_NE(message.find(line.reason), std::string::npos) << line.args << "\n" << result.output;
        EXPECT_NE(result.output.find("Usage: tunnelworks"), std::string::npos) << line.args;
        EXPECT_FALSE(std::filesystem::exists(data)) << line.args << " made the data folder";
    }
}

// The usage text is also printed on a refusal, so the status is what tells the two apart: 0 here,
// 2 there.
TEST(CommandLine, HelpShowsTheOptionsAndExits0) {
    const auto result = RunBinary("--help");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.output.find("--run-seconds N"), std::string::npos) << result.output;
}

// Zero is the lowest value accepted for both the length and the seed, one above the -1 refused in
// the table. A run of no length still has to start, end normally and report 0 frames.
TEST(CommandLine, TheEdgesOfTheRangesStillRun) {
    tw::test::TempDataFolder data;
    // Nothing answers on port 1, so the run plays on the built-in A/B document.
    const auto result = RunBinary("--headless --data-dir '" + data.Path().string() +
                                  "' --ab-host http://127.0.0.1:1 --run-seconds 0 --seed 0");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("Run over after 0 game frames"), std::string::npos) << result.output;
}

}  // namespace
