// Checks the saved record against the real .NET serializer (BinaryFormatter), run on mono: each side
// reads what the other wrote.
#include <unistd.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/Base64.h"
#include "crosspromo/NrbfSaveData.h"
#include "crosspromo/SampleRecords.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

const std::filesystem::path kMcs = "/usr/bin/mcs";
const std::filesystem::path kMono = "/usr/bin/mono";

std::string base64(const std::string& bytes) { return Base64::Encode(bytes); }

std::string unbase64(const std::string& text) {
    if (text == "~") return {};  // the peer's null string
    const auto bytes = Base64::Decode(text);
    EXPECT_TRUE(bytes) << text;
    return bytes.value_or("");
}

// The peer's field lines (see peer/CPRecordPeer.cs).
std::string fields(const CPSaveData& data) {
    std::ostringstream out;
    for (const auto& [id, count] : data.AdsDisplayNumbers) out << "D " << id << ' ' << count << '\n';
    for (const auto& [id, date] : data.AdsFirstDisplayCycle) out << "F " << id << ' ' << base64(date) << '\n';
    for (const auto& [key, date] : data.AssetLastModified) out << "A " << base64(key) << ' ' << base64(date) << '\n';
    for (const auto& [format, id] : data.SelectedAdsForFormat) out << "S " << base64(format) << ' ' << id << '\n';
    out << "J " << base64(data.LastJSON) << "\nT " << base64(data.LastJSONSavedDate) << "\nI " << data.JSONAppId
        << "\nE " << base64(data.JSONEnvironment) << "\nU " << base64(data.UDID) << '\n';
    return out.str();
}

CPSaveData parseFields(const std::string& text) {
    CPSaveData data;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string kind, first, second;
        words >> kind >> first >> second;
        if (kind == "D") data.AdsDisplayNumbers.emplace_back(std::stoi(first), std::stoi(second));
        if (kind == "F") data.AdsFirstDisplayCycle.emplace_back(std::stoi(first), unbase64(second));
        if (kind == "A") data.AssetLastModified.emplace_back(unbase64(first), unbase64(second));
        if (kind == "S") data.SelectedAdsForFormat.emplace_back(unbase64(first), std::stoi(second));
        if (kind == "J") data.LastJSON = unbase64(first);
        if (kind == "T") data.LastJSONSavedDate = unbase64(first);
        if (kind == "I") data.JSONAppId = std::stoi(first);
        if (kind == "E") data.JSONEnvironment = unbase64(first);
        if (kind == "U") data.UDID = unbase64(first);
    }
    return data;
}

// Standard output of a command; its arguments are paths in the test's own folders and plain words.
std::string run(const std::string& command) {
    std::string output;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return output;
    std::array<char, 65536> buffer;
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    EXPECT_EQ(::pclose(pipe), 0) << command;
    return output;
}

class CPRecordPeer : public ::testing::TestWithParam<tw::test::SampleRecord> {
protected:
    static void SetUpTestSuite() {
        if (!std::filesystem::exists(kMcs) || !std::filesystem::exists(kMono)) return;
        // The game's library name, which the record carries.
        _peerFolder = std::filesystem::temp_directory_path() / ("tw-cp-peer-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_peerFolder);
        run(kMcs.string() + " -nologo -out:'" + peer().string() +
            "' '" TW_SOURCE_DIR "/tests/crosspromo/peer/CPRecordPeer.cs'");
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        std::filesystem::remove_all(_peerFolder, ec);
    }
    void SetUp() override {
        if (!std::filesystem::exists(kMcs)) GTEST_SKIP() << "mono's C# compiler is not installed";
        ASSERT_TRUE(std::filesystem::exists(peer())) << "the peer did not compile";
    }

    static std::filesystem::path peer() { return _peerFolder / "Assembly-CSharp.exe"; }

    // The record as .NET writes it, from the peer's field lines.
    std::string dotNetWrites(const std::string& fieldLines, bool oldClassName) const {
        tw::test::WriteBytes(_folder / "fields.txt", fieldLines);
        run(kMono.string() + " '" + peer().string() + "' write '" + (_folder / "fields.txt").string() + "' '" +
            (_folder / "theirs.save").string() + "'" + (oldClassName ? " old" : ""));
        return tw::test::ReadBytes(_folder / "theirs.save");
    }
    // What .NET reads from a record.
    CPSaveData dotNetReads(const std::string& record) const {
        tw::test::WriteBytes(_folder / "ours.save", record);
        return parseFields(
            run(kMono.string() + " '" + peer().string() + "' read '" + (_folder / "ours.save").string() + "'"));
    }

    tw::test::TempDataFolder _folder;
    static inline std::filesystem::path _peerFolder;
};

TEST_P(CPRecordPeer, WeReadWhatDotNetWrites) {
    for (const bool oldClassName : {false, true}) {
        SCOPED_TRACE(oldClassName ? "the former class name" : "the current class name");
        const std::string record = dotNetWrites(fields(GetParam().Data), oldClassName);
        ASSERT_FALSE(record.empty());
        std::string problem;
        const auto read = NrbfSaveData::Decode(record, problem);
        ASSERT_TRUE(read) << problem;
        EXPECT_EQ(*read, GetParam().Data);
    }
}

TEST_P(CPRecordPeer, DotNetReadsWhatWeWrite) {
    EXPECT_EQ(dotNetReads(NrbfSaveData::Encode(GetParam().Data)), GetParam().Data);
}

INSTANTIATE_TEST_SUITE_P(Contents, CPRecordPeer, ::testing::ValuesIn(tw::test::SampleRecords()),
                         [](const auto& row) { return row.param.Name; });

// .NET refuses a whole record whose map repeats a key; a campaign that repeats an ad id must still be saved.
TEST_F(CPRecordPeer, RepeatedAdIdsAreSavedOnceWithTheLaterEntry) {
    CPSaveData repeated = tw::test::OneAdRecord();
    repeated.AdsDisplayNumbers = {{41, 2}, {9, 1}, {41, 3}};
    repeated.AdsFirstDisplayCycle = {{41, "2024/03/01 10:15:00"}, {9, ""}, {41, "2024/03/02 08:00:00"}};
    repeated.SelectedAdsForFormat = {{"square", 41}, {"square", 9}};
    LogCapture log;
    const CPSaveData read = dotNetReads(NrbfSaveData::Encode(repeated));

    CPSaveData expected = repeated;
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
    const std::string record =
        dotNetWrites("D 1 1\nF 1 ~\nA " + base64("date_/a/video.mp4") + " ~\nJ ~\nT ~\nI 3\nE ~\nU ~\n", false);
    std::string problem;
    const auto read = NrbfSaveData::Decode(record, problem);
    ASSERT_TRUE(read) << problem;
    CPSaveData expected;
    expected.AdsDisplayNumbers = {{1, 1}};
    expected.AdsFirstDisplayCycle = {{1, ""}};
    expected.AssetLastModified = {{"date_/a/video.mp4", ""}};
    expected.JSONAppId = 3;
    EXPECT_EQ(*read, expected);
}

}  // namespace
