// The save's token reader against the document parser it replaced: the same texts are JSON to both, and
// each reads to the same document, numbers classified alike (so a file loads as it always did).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/GDAnts.h"
#include "core/SaveJson.h"
#include "engine/JsonInput.h"

namespace {

using SaveJson::Json;

std::optional<std::string> byReader(const std::string& text) {
    SaveJson::TextReader in(text);
    try {
        const Json document = in.Rest(in.Next());
        in.Finish();
        return document.dump();
    } catch (const SaveJson::NotJson&) {
        return std::nullopt;
    }
}

std::optional<std::string> byParser(const std::string& text) {
    const auto document = Json::parse(text, nullptr, false);
    if (document.is_discarded()) return std::nullopt;
    return document.dump();
}

class SaveReader : public ::testing::TestWithParam<std::string> {};

TEST_P(SaveReader, TakesWhatTheDocumentParserTakesAndReadsItAlike) {
    const auto expected = byParser(GetParam());
    EXPECT_EQ(byReader(GetParam()), expected) << (expected ? "JSON" : "not JSON") << ": " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SaveReader,
    ::testing::Values(
        // Numbers: integers that fit 64 bits stay integers, others are fractions; none beyond a double.
        "0", "-0", "7", "-7", "18446744073709551615", "18446744073709551616", "-9223372036854775808",
        "-9223372036854775809", "1.0", "1.5e3", "1E+2", "2e-5", "1e308", "1e309", "-1e400", "1e-400", "-1e-400",
        "3e-324", "4.9e-324", "123456789012345678901234567890", "01", "-", "1.", ".5", "1e", "1e+", "+1", "0x10", "-01",
        "1.5.2", "2e3e4", "NaN", "Infinity",
        // Literals and structure.
        "true", "false", "null", "nul", "truex", "[]", "{}", "[1,2,]", "[,1]", "{\"a\":1,}", "{\"a\" 1}", "{1:2}",
        " \t\r\n{\"a\" : [ 1 , {\"b\":null} ] }\n ", "{\"a\":1}x", "{\"a\":1,\"a\":2}", "[1 2]", "", "   ", "\f1",
        std::string("{}\0trailing", 11), std::string("\0{}", 3), std::string("[1,\0]", 5),
        // Strings: escapes, surrogate pairs, raw control characters and UTF-8 as the parser judges them.
        R"("plain")", R"("\"\\\/\b\f\n\r\t")", R"("\u00e9\u20AC\ud83d\ude00")", R"("\ud800")", R"("\udc00")",
        R"("\ud800\u0041")", R"("\ud83d\ude0")", R"("\x")", R"("\u12G4")", "\"tab\there\"", "\"new\nline\"",
        "\"del\x7f\"", "\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\"", "\"\xff\"", "\"\xc0\xaf\"", "\"\xe0\x80\xaf\"",
        "\"\xed\xa0\x80\"", "\"\xf4\x90\x80\x80\"", "\"\xe2\x82\"", "\"unterminated", "\"\xf0\x9f\x98\""),
    [](const auto& test) { return "text" + std::to_string(test.index); });

// The loader refuses nesting beyond the limit wherever it lies, and takes it up to the limit.
TEST(SaveReaderDepth, AFileNestedToTheLimitLoadsOneLevelDeeperDoesNot) {
    const auto save = [](int depth) {
        // The save's own object is the first level.
        return R"({"Deep":)" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
    };
    const auto within = GDAnts::Parse(save(engine::JsonMaxDepth), false);
    ASSERT_NE(within.data, nullptr) << within.problem;
    EXPECT_NE(GDAnts::Text(within).find(R"("Deep":[[)"), std::string::npos);
    EXPECT_EQ(GDAnts::Parse(save(engine::JsonMaxDepth + 1), false).problem, "it is nested deeper than 64 levels");
    // Not JSON either, as the scan before the mending finds.
    EXPECT_EQ(GDAnts::Parse(save(engine::JsonMaxDepth + 1) + ",", false).problem, "it is nested deeper than 64 levels");
}

}  // namespace
