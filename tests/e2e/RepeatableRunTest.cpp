#include <gtest/gtest.h>

#include <regex>

#include "engine/DataFolder.h"
#include "support/BinaryRun.h"
#include "support/TempDataFolder.h"

namespace {

// The save of a run with the wall-clock stamps blanked out: the only values that may differ between
// two runs of the same seed, data and length.
std::string runAndReadSave(const tw::test::TempDataFolder& data, const std::string& seed) {
    const auto result = tw::test::RunBinary("--headless --data-dir '" + data.Path().string() +
                                            "' --run-seconds 120 --seed " + seed);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    const std::string text = engine::DataFolder::ReadText(data / "GDAnts").value_or("");
    static const std::regex stamps(R"re("(_timeOfLeave|TimeStartGameInTotalSeconds)":\d+)re");
    return std::regex_replace(text, stamps, "\"$1\":0");
}

TEST(RepeatableRun, SameSeedSameDataSameLengthEndsInTheSameSave) {
    tw::test::TempDataFolder first, second;
    const std::string a = runAndReadSave(first, "7");
    const std::string b = runAndReadSave(second, "7");
    EXPECT_EQ(a, b);
    EXPECT_NE(a.find("\"_allMoney\":"), std::string::npos);
    EXPECT_EQ(a.find("\"_allMoney\":0,"), std::string::npos) << "the loop earned money:\n" << a;
}

}  // namespace
