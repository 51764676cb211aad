// The real binary moving a game between data folders as a save code, and refusing codes it cannot trust.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "core/SaveCode.h"
#include "support/BinaryRun.h"
#include "support/TempDataFolder.h"

namespace {

using tw::test::ReadBytes;
using tw::test::RunBinary;
using tw::test::WriteBytes;

// Starts with a space so that it can be appended to any argument list; the quotes keep a path with
// spaces in one piece.
std::string folder(const tw::test::TempDataFolder& data) { return " --data-dir '" + data.Path().string() + "'"; }

// A game well under way, written as the game writes it.
std::string playedGame(const tw::test::TempDataFolder& data) {
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_EQ(RunBinary("--headless --run-seconds 1" + folder(data)).exitCode, 0);
    auto game = nlohmann::ordered_json::parse(ReadBytes(data / "GDAnts"));
    game["GameInfo"]["_currentGameLevel"] = 21;
    game["GameInfo"]["_currentMoney"] = 98765.25;
    // A member the game does not know. It must come through the transfer too, since the tests
    // compare the whole text and not just the known fields.
    game["AMemberOfANewerVersion"] = {1, 2};
    const std::string text = game.dump() + "\n";
    WriteBytes(data / "GDAnts", text);
    return text;
}

TEST(SaveTransfer, AnExportedGameImportedIntoAnotherFolderIsTheSameGame) {
    const tw::test::TempDataFolder from;
    const tw::test::TempDataFolder to;
    const std::string game = playedGame(from);
    const auto code = from / "code.txt";
    const auto exported = RunBinary("--headless --export-save '" + code.string() + "'" + folder(from));
    ASSERT_EQ(exported.exitCode, 0) << exported.output;
    // A launch that played would have written a new save, so unchanged bytes show that the game
    // was only read.
    EXPECT_EQ(ReadBytes(from / "GDAnts"), game) << "exporting plays nothing";

    const auto imported = RunBinary("--headless --import-save '" + code.string() + "'" + folder(to));
    ASSERT_EQ(imported.exitCode, 0) << imported.output;
    // Byte for byte, so the import neither reorders members nor plays on before it ends.
    EXPECT_EQ(ReadBytes(to / "GDAnts"), game);
}

TEST(SaveTransfer, TheSaveAnImportReplacesBecomesABackup) {
    const tw::test::TempDataFolder from;
    const tw::test::TempDataFolder to;
    const std::string game = playedGame(from);
    // Gives the target folder a game of its own, at its starting level, for the import to replace.
    ASSERT_EQ(RunBinary("--headless --run-seconds 1" + folder(to)).exitCode, 0);
    const std::string own = ReadBytes(to / "GDAnts");
    // Encoded here directly, so this test does not depend on the export option.
    WriteBytes(to / "code.txt", SaveCode::Encode(game));
    const auto imported = RunBinary("--headless --import-save '" + (to / "code.txt").string() + "'" + folder(to));
    ASSERT_EQ(imported.exitCode, 0) << imported.output;
    EXPECT_EQ(ReadBytes(to / "GDAnts"), game);
    EXPECT_EQ(ReadBytes(to / "GDAnts.bak1"), own);
}

// Builds the code to refuse. The function receives a good code to spoil, and the cases that need
// other contents ignore it.
struct RefusedCode {
    const char* what;
    std::string (*make)(const std::string& goodCode);
};

class SaveTransferRefuses : public ::testing::TestWithParam<RefusedCode> {};

TEST_P(SaveTransferRefuses, ACodeItCannotTrustAndLeavesTheGameAsItWas) {
    const tw::test::TempDataFolder data;
    const std::string game = playedGame(data);
    WriteBytes(data / "code.txt", GetParam().make(SaveCode::Encode(game)));
    // Counted after code.txt is written, so the code file is part of both counts and a backup or
    // set-aside file would show as one more.
    const auto before = std::distance(std::filesystem::directory_iterator(data.Path()), {});

    const auto result = RunBinary("--headless --import-save '" + (data / "code.txt").string() + "'" + folder(data));
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_NE(result.output.find("is refused: "), std::string::npos) << result.output;
    EXPECT_EQ(ReadBytes(data / "GDAnts"), game);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.Path()), {}), before) << "no file added";
}

// The first three cases spoil the code itself. The next three go through Encode, so the code is
// well formed and only its contents can be refused: 17 << 20 is 17825792 bytes, 1 MiB more than 16
// MiB, yet a run of one character packs very small; then JSON that breaks off, and text where a
// save has another type.
INSTANTIATE_TEST_SUITE_P(
    Codes, SaveTransferRefuses,
    ::testing::Values(
        RefusedCode{"Truncated", [](const std::string& code) { return code.substr(0, code.size() / 2); }},
        RefusedCode{"AFlippedByte",
                    [](const std::string& code) {
                        std::string damaged = code;
                        damaged[damaged.size() / 2] ^= 0x04;
                        return damaged;
                    }},
        RefusedCode{"NewerVersion", [](const std::string& code) { return "TW9" + code.substr(3); }},
        RefusedCode{"DecompressionBomb",
                    [](const std::string&) { return SaveCode::Encode(std::string(17 << 20, '{')); }},
        RefusedCode{"InvalidJson", [](const std::string&) { return SaveCode::Encode("{\"GameInfo\":{"); }},
        RefusedCode{"WrongTypes",
                    [](const std::string&) { return SaveCode::Encode(R"({"GameInfo":{"_stageLevel":"x"}})"); }},
        RefusedCode{"Empty", [](const std::string&) { return std::string(); }}),
    [](const auto& test) { return std::string(test.param.what); });

}  // namespace
