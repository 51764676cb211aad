// The record's file in the data folder: written whole or not at all, read at the start, and kept aside
// when it cannot be read.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "crosspromo/CPSaveSystem.h"
#include "crosspromo/NrbfSaveData.h"
#include "crosspromo/SampleRecords.h"
#include "support/LogCapture.h"
#include "support/WorldFixture.h"

namespace {

class CPSaveSystemTest : public tw::test::WorldFixture {
protected:
    std::filesystem::path record() const { return dataFolder / ".CPAssets" / "CPData.save"; }
    std::filesystem::path corrupt() const { return dataFolder / ".CPAssets" / "CPData.save.corrupt"; }
};

TEST_F(CPSaveSystemTest, WithoutAFileThereIsNoSavedData) {
    LogCapture log;
    CPSaveSystem::LoadCPData();
    EXPECT_FALSE(CPSaveSystem::savedData());
    EXPECT_TRUE(std::filesystem::is_directory(CPSaveSystem::CPCachePath()));
    EXPECT_EQ(log.Lines(engine::LogLevel::Info), (std::vector<std::string>{
                                                     "CPLog : Cache directory does not exists, Creating it",
                                                     "CPLog : There is no file data yet",
                                                 }));
}

TEST_F(CPSaveSystemTest, TheSavedRecordIsReadAtTheNextStart) {
    const CPSaveData data = tw::test::OneAdRecord();
    ASSERT_TRUE(CPSaveSystem::SaveCPData(data));
    EXPECT_EQ(tw::test::ReadBytes(record()), NrbfSaveData::Encode(data));
    // Nothing but the record: the temporary file was renamed over it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(CPSaveSystem::CPCachePath()),
                            std::filesystem::directory_iterator()),
              1);

    CPSaveSystem::LoadCPData();
    ASSERT_TRUE(CPSaveSystem::savedData());
    EXPECT_EQ(*CPSaveSystem::savedData(), data);
}

// Kept aside byte for byte, so the next save cannot overwrite what may still be read by hand.
TEST_F(CPSaveSystemTest, AnUnreadableRecordIsKeptAsideAndReadsAsNone) {
    const std::string bytes = NrbfSaveData::Encode(tw::test::OneAdRecord()).substr(0, 300);
    std::filesystem::create_directories(record().parent_path());
    tw::test::WriteBytes(record(), bytes);
    LogCapture log;
    CPSaveSystem::LoadCPData();
    EXPECT_FALSE(CPSaveSystem::savedData());
    EXPECT_EQ(tw::test::ReadBytes(corrupt()), bytes);
    EXPECT_FALSE(std::filesystem::exists(record()));
    EXPECT_EQ(log.Lines(engine::LogLevel::Error),
              std::vector<std::string>{"CPLog : Saved data " + record().string() +
                                       " cannot be read (it is cut short); kept as " + corrupt().string()});

    ASSERT_TRUE(CPSaveSystem::SaveCPData(tw::test::OneAdRecord()));
    EXPECT_EQ(tw::test::ReadBytes(corrupt()), bytes);
}

TEST_F(CPSaveSystemTest, AnEmptyFileReadsAsNoSavedData) {
    std::filesystem::create_directories(record().parent_path());
    tw::test::WriteBytes(record(), "");
    CPSaveSystem::LoadCPData();
    EXPECT_FALSE(CPSaveSystem::savedData());
    EXPECT_FALSE(std::filesystem::exists(corrupt()));
}

// A run killed mid-save leaves its temporary file in the cache folder, which the game's own start does not clear.
TEST_F(CPSaveSystemTest, TemporariesOfKilledRunsAreRemovedAtTheStart) {
    const auto left = dataFolder / ".CPAssets" / "CPData.save.tmp999999999";
    std::filesystem::create_directories(left.parent_path());
    tw::test::WriteBytes(left, "half a record");
    CPSaveSystem::LoadCPData();
    EXPECT_FALSE(std::filesystem::exists(left));
}

}  // namespace
