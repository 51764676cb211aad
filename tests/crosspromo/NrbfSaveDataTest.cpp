// The saved record comes from the device's storage: whatever its bytes, reading it fails cleanly or gives
// the record, and only the record's own classes are taken.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "crosspromo/NrbfReader.h"
#include "crosspromo/NrbfSaveData.h"
#include "crosspromo/NrbfWriter.h"
#include "crosspromo/SampleRecords.h"

namespace {

// The replacement cases need this sample to contain the class, map and member names they look for.
std::string good() { return NrbfSaveData::Encode(tw::test::SampleRecords()[2].Data); }

// The first occurrence of what replaced by a text of the same length.
std::string replaced(std::string bytes, const std::string& what, const std::string& with) {
    // Keeping the length the same leaves the string length prefixes right, so the altered text is
    // the only difference from a good record.
    const auto at = bytes.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    EXPECT_EQ(what.size(), with.size());
    // Without this guard, replace would throw on a text that was not found, after the check above
    // has already reported it.
    if (at != std::string::npos) bytes.replace(at, what.size(), with);
    return bytes;
}

// Raw pieces of a stream, for what our writer never writes.
std::string int32(std::int32_t value) { return {reinterpret_cast<const char*>(&value), 4}; }
std::string header() { return "\x00" + int32(1) + int32(-1) + int32(1) + int32(0); }
// The one-byte record that marks the end of a stream.
const std::string kEnd = "\x0b";

// The bytes come from a function so that they are built inside the case's own test, where a failed
// check in replaced is reported under that case's name.
struct HostileCase {
    std::string Name;
    std::function<std::string()> Bytes;
};

std::vector<HostileCase> hostileCases() {
    using namespace std::string_literals;
    return {
        {"Empty", [] { return ""s; }},
        {"NotAStream", [] { return "{\"LastJSON\":\"\"}"s; }},
        {"FormatVersionTwo",
         [] { return replaced(good(), header(), "\x00" + int32(1) + int32(-1) + int32(2) + int32(0)); }},
        {"StringClaimingTwoGigabytes",
         [] {
             return header() + "\x06" + int32(1) +
                    "\xff\xff\xff\xff\x07"
                    "abc" +
                    kEnd;
         }},
        {"LengthPrefixTooLong", [] { return header() + "\x06" + int32(1) + "\xff\xff\xff\xff\xff\x01" + kEnd; }},
        {"ArrayOfTwoBillionPairs",
         [] { return header() + "\x07" + int32(1) + "\x00"s + int32(1) + int32(0x7fffffff) + "\x03\x01x" + kEnd; }},
        {"NullsPastTheArraysEnd",
         [] { return header() + "\x07" + int32(1) + "\x00"s + int32(1) + int32(2) + "\x03\x01x\x0d\x03" + kEnd; }},
        {"MembersNeverDescribed", [] { return header() + "\x01" + int32(1) + int32(5) + kEnd; }},
        {"RecordKindNotUsed", [] { return header() + "\x15" + int32(0) + kEnd; }},
        {"TwoObjectsOneId",
         [] {
             // The writer takes ids as given, so it can produce two strings that both claim id 1.
             NrbfWriter out(1);
             out.String(1, "a");
             out.String(1, "b");
             return out.Finish();
         }},
        {"NestedDeeperThanAllowed",
         [] {
             NrbfWriter out(1);
             // Each object is written as the Next member of the one before, which nests them 1000
             // deep; the null closes the innermost.
             for (int id = 1; id <= 1000; ++id)
                 out.Class(id, "Chain", std::nullopt, {{"Next", Nrbf::BinaryType::Object, {}}});
             out.Null();
             return out.Finish();
         }},
        {"RootOfAnotherClass", [] { return replaced(good(), "CPSaveSystem+CPSaveData", "CPSaveSystem+CPSaveDatX"); }},
        {"ForeignClassInside",
         [] {
             // Int32 and Int64 are equally long, so a type name changes while the layout stays
             // intact.
             return replaced(good(), "GenericEqualityComparer`1[[System.Int32",
                             "GenericEqualityComparer`1[[System.Int64");
         }},
        {"MapOfAnotherType",
         [] { return replaced(good(), "Dictionary`2[[System.Int32", "Dictionary`2[[System.Int64"); }},
        {"MemberMissing", [] { return replaced(good(), "JSONAppId", "JSONAppIX"); }},
        {"CutShort", [] { return good().substr(0, good().size() - 1); }},
    };
}

// GoogleTest finds this by argument type and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const HostileCase& row, std::ostream* out) { *out << row.Name; }

class HostileRecord : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileRecord, ReadsAsNoRecord) {
    std::string problem;
    // A refusal needs both parts: no record, and a text in problem, which starts empty and so must
    // have been filled by Decode.
    EXPECT_FALSE(NrbfSaveData::Decode(GetParam().Bytes(), problem));
    EXPECT_FALSE(problem.empty());
}

INSTANTIATE_TEST_SUITE_P(Bytes, HostileRecord, ::testing::ValuesIn(hostileCases()),
                         [](const auto& row) { return row.param.Name; });

TEST(NrbfSaveData, EveryCutOfARecordFailsCleanly) {
    const std::string whole = good();
    // Runs from no bytes at all to one byte short; the full length is left out because that one
    // decodes. The view hands over each prefix without copying it.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        std::string problem;
        // Stops at the first length that is wrongly accepted and prints it.
        ASSERT_FALSE(NrbfSaveData::Decode(std::string_view(whole).substr(0, size), problem)) << size;
    }
}

// The bytes the .NET serializer leaves after the end mark are not read, by it or by us.
TEST(NrbfSaveData, BytesAfterTheEndMarkAreNotRead) {
    std::string problem;
    // The input is a temporary that is gone after this statement, so the comparison below also
    // needs the decoded record to own its data.
    const auto read = NrbfSaveData::Decode(good() + "trailing", problem);
    ASSERT_TRUE(read) << problem;
    EXPECT_EQ(*read, tw::test::SampleRecords()[2].Data);
}

}  // namespace
