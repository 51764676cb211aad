// Checks the saved record against the real .NET serializer (BinaryFormatter), run on mono: each side
// reads what the other wrote.
#include <string>

#include <gtest/gtest.h>

#include "core/Base64.h"
#include "crosspromo/NrbfSaveData.h"
#include "crosspromo/SampleRecords.h"
#include "support/DotNetRecordPeer.h"
#include "support/LogCapture.h"

namespace {

using tw::test::DotNetRecordPeer;

std::string base64(const std::string& bytes) { return Base64::Encode(bytes); }

class CPRecordPeer : public ::testing::TestWithParam<tw::test::SampleRecord> {
protected:
    void SetUp() override {
        // A machine without the compiler skips these tests, but one that has it and cannot get the
        // peer to work fails them, with the reason in the message.
        if (!DotNetRecordPeer::Installed()) GTEST_SKIP() << "mono's C# compiler is not installed";
        std::string why;
        ASSERT_TRUE(DotNetRecordPeer::Available(why)) << why;
    }

    static std::string dotNetWrites(const std::string& fieldLines, bool oldClassName) {
        return DotNetRecordPeer::Write(fieldLines, oldClassName);
    }
    static CPSaveData dotNetReads(const std::string& record) {
        const auto read = DotNetRecordPeer::Read(record);
        // ASSERT_TRUE cannot be used in a function that returns a value. A refused record is noted
        // as a failure here, and the caller goes on with an empty one.
        EXPECT_TRUE(read) << ".NET refused the record";
        return read.value_or(CPSaveData{});
    }
};

TEST_P(CPRecordPeer, WeReadWhatDotNetWrites) {
    // Records may carry either class name, and the reader has to accept both with the same
    // content.
    for (const bool oldClassName : {false, true}) {
        SCOPED_TRACE(oldClassName ? "the former class name" : "the current class name");
        const std::string record = dotNetWrites(DotNetRecordPeer::Fields(GetParam().Data), oldClassName);
        ASSERT_FALSE(record.empty());
        std::string problem;
        const auto read = NrbfSaveData::Decode(record, problem);
        ASSERT_TRUE(read) << problem;
        EXPECT_EQ(*read, GetParam().Data);
    }
}

TEST_P(CPRecordPeer, DotNetReadsWhatWeWrite) {
    // .NET reads our bytes and its result is compared by content; the bytes of the two writers are
    // not compared.
    EXPECT_EQ(dotNetReads(NrbfSaveData::Encode(GetParam().Data)), GetParam().Data);
}

// The row's name becomes part of the test's name, so it has to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Contents, CPRecordPeer, ::testing::ValuesIn(tw::test::SampleRecords()),
                         [](const auto& row) { return row.param.Name; });

// .NET refuses a whole record whose map repeats a key; a campaign that repeats an ad id must still be saved.
TEST_F(CPRecordPeer, RepeatedAdIdsAreSavedOnceWithTheLaterEntry) {
    // A TEST_F on this fixture has no row, so GetParam must not be called here.
    CPSaveData repeated = tw::test::OneAdRecord();
    repeated.AdsDisplayNumbers = {{41, 2}, {9, 1}, {41, 3}};
    repeated.AdsFirstDisplayCycle = {{41, "2024/03/01 10:15:00"}, {9, ""}, {41, "2024/03/02 08:00:00"}};
    repeated.SelectedAdsForFormat = {{"square", 41}, {"square", 9}};
    LogCapture log;
    const CPSaveData read = dotNetReads(NrbfSaveData::Encode(repeated));

    CPSaveData expected = repeated;
    // Key 41 came with 2 and later with 3: the later value wins but is listed in the place of the
    // first entry, ahead of 9.
    expected.AdsDisplayNumbers = {{41, 3}, {9, 1}};
    expected.AdsFirstDisplayCycle = {{41, "2024/03/02 08:00:00"}, {9, ""}};
    expected.SelectedAdsForFormat = {{"square", 9}};
    EXPECT_EQ(read, expected);
    EXPECT_EQ(log.Lines(engine::LogLevel::Warning),
              (std::vector<std::string>{
                  "CPLog : AdsDisplayNumbers holds the key 41 more than once; the later entry is kept",
                  "CPLog : AdsFirstDisplayCycle holds the key 41 more than once; the later entry is kept",
                  "CPLog : SelectedAdsForFormat holds the key square more than once; the later entry is kept",
              }));
}

// A dictionary value or a string member that .NET holds as null (a download without a Last-Modified
// header) reads as an empty string.
TEST_F(CPRecordPeer, NullStringsReadAsEmpty) {
    // "~" is the peer's mark for null, and the asset's key goes in as base64. Nulls stand here
    // both as values in the maps and as whole string members.
    const std::string record =
        dotNetWrites("D 1 1\nF 1 ~\nA " + base64("date_/a/video.mp4") + " ~\nJ ~\nT ~\nI 3\nE ~\nU ~\n", false);
    std::string problem;
    const auto read = NrbfSaveData::Decode(record, problem);
    ASSERT_TRUE(read) << problem;
    // The string members written as null are not set here, so they are compared with their
    // defaults.
    CPSaveData expected;
    expected.AdsDisplayNumbers = {{1, 1}};
    expected.AdsFirstDisplayCycle = {{1, ""}};
    expected.AssetLastModified = {{"date_/a/video.mp4", ""}};
    expected.JSONAppId = 3;
    EXPECT_EQ(*read, expected);
}

}  // namespace
