// The save code: what comes out is what went in, and no damaged, newer or hostile code passes.
#include <string>

#include <gtest/gtest.h>

#include "core/SaveCode.h"
#include "core/SaveJson.h"
#include "core/SaveTransfer.h"
#include "engine/DataFolder.h"

namespace {

// The newline at the end belongs to the save, so decoding has to give it back even though line
// ends around the code are dropped.
std::string playedSave() {
    GDContainer game;
    game.GameInfo.SetCurrentMoney(123456.5);
    game.GameInfo.SetCurrentGameLevel(17);
    return SaveJson::Text(game, nullptr) + "\n";
}

TEST(SaveCode, IsOneVersionedLineThatGivesBackTheSave) {
    const std::string save = playedSave();
    const std::string code = SaveCode::Encode(save);
    EXPECT_TRUE(code.starts_with("TW1:"));
    EXPECT_EQ(code.find('\n'), std::string::npos);
    std::string problem;
    EXPECT_EQ(SaveCode::Decode(" " + code + "\r\n", problem), save) << problem;
    const auto parsed = SaveTransfer::Read(code);
    ASSERT_TRUE(parsed.data) << parsed.problem;
    EXPECT_EQ(parsed.data->GameInfo.CurrentGameLevel(), 17);
}

TEST(SaveCode, EveryCutAndEveryChangedByteIsRefused) {
    const std::string code = SaveCode::Encode(playedSave());
    std::string problem;
    // Starts from the empty text and stops one character short of the whole code, the smallest
    // possible cut.
    for (std::size_t length = 0; length < code.size(); ++length) {
        EXPECT_FALSE(SaveCode::Decode(code.substr(0, length), problem)) << "cut to " << length;
    }
    for (std::size_t at = 0; at < code.size(); ++at) {
        // The three masks change the lowest bit, the case of an ASCII letter (T becomes t) and the
        // top bit, which leaves ASCII altogether.
        for (const unsigned char flip : {0x01, 0x20, 0x80}) {
            std::string damaged = code;
            damaged[at] = static_cast<char>(damaged[at] ^ flip);
            EXPECT_FALSE(SaveCode::Decode(damaged, problem)) << "byte " << at << " ^ " << int(flip);
        }
    }
}

TEST(SaveCode, ACodeOfANewerVersionIsRefusedAsSuch) {
    std::string problem;
    EXPECT_FALSE(SaveCode::Decode("TW2:eJwDAAAAAAE=:00000000", problem));
    EXPECT_NE(problem.find("newer version"), std::string::npos) << problem;
}

TEST(SaveCode, ACodeThatUnpacksBeyondTheLargestSaveIsRefused) {
    // One byte over the limit, all spaces, packs into a short code. The code's own length
    // therefore says little about the unpacked size, and the limit has to be applied to what comes
    // out.
    const std::string bomb = SaveCode::Encode(std::string(engine::DataFolder::MaxFileBytes + 1, ' '));
    ASSERT_LT(bomb.size(), 100'000u);
    std::string problem;
    EXPECT_FALSE(SaveCode::Decode(bomb, problem));
    EXPECT_NE(problem.find("more than 16 MiB"), std::string::npos) << problem;
}

// The what member becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
struct HostileGame {
    const char* what;
    std::string text;
};

class SaveCodeHoldingAHostileGame : public ::testing::TestWithParam<HostileGame> {};

TEST_P(SaveCodeHoldingAHostileGame, IsRefused) {
    // Encode wraps the text whatever it holds, so the code itself is intact and the refusal has to
    // come from reading the game inside.
    const auto parsed = SaveTransfer::Read(SaveCode::Encode(GetParam().text));
    EXPECT_FALSE(parsed.data);
    EXPECT_FALSE(parsed.problem.empty());
}

// Covers broken syntax, a wrong top-level type, wrong member types, a value out of range and 100
// nested arrays. Each is refused outright, with a problem text and no data.
INSTANTIATE_TEST_SUITE_P(
    Games, SaveCodeHoldingAHostileGame,
    ::testing::Values(HostileGame{"NotJson", "{\"GameInfo\":"}, HostileGame{"NotAnObject", "[1,2]"},
                      HostileGame{"Nothing", ""},
                      HostileGame{"MoneyOfTheWrongType", R"({"GameInfo":{"_currentMoney":"lots"}})"},
                      HostileGame{"ARecordOfTheWrongType", R"({"GameInfo":7})"},
                      HostileGame{"ALevelNoGameReaches", R"({"GameInfo":{"_currentGameLevel":99999}})"},
                      HostileGame{"NestedTooDeep", std::string(100, '[') + std::string(100, ']')}),
    [](const auto& test) { return std::string(test.param.what); });

}  // namespace
