// The rolling backups of the saved game, and what a launch does when the save cannot be used or written.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/GDAnts.h"
#include "core/SaveFile.h"
#include "core/SaveJson.h"
#include "engine/DataFolder.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

using tw::test::ReadBytes;
using tw::test::WriteBytes;

class SaveBackups : public ::testing::Test {
protected:
    void SetUp() override { GDAnts::SetData(GDContainer{}); }
    void TearDown() override {
        GDAnts::SetRestoreBackup(false);
        GDAnts::SetData(GDContainer{});
    }
    static const GDContainer& Relaunch() {
        GDAnts::SetData(GDContainer{});
        GDAnts::Load();
        return GDAnts::Data();
    }
    // Saves a game whose money tells the saves apart.
    static void SaveWithMoney(double money) {
        GDAnts::Data().GameInfo.SetCurrentMoney(money);
        ASSERT_TRUE(GDAnts::Save());
    }
    std::filesystem::path File() const { return _folder / "GDAnts"; }
    std::filesystem::path Backup(int n) const { return SaveFile::Backup(File(), n); }
    static double Money(const std::filesystem::path& file) {
        return SaveJson::Json::parse(ReadBytes(file))["GameInfo"]["_currentMoney"].get<double>();
    }

    tw::test::TempDataFolder _folder;
};

TEST_F(SaveBackups, TheLastThreeSavesAreKeptNewestFirst) {
    SaveWithMoney(1);
    EXPECT_FALSE(std::filesystem::exists(Backup(1))) << "the first save has nothing to keep";
    for (double money : {2, 3, 4, 5}) SaveWithMoney(money);
    EXPECT_EQ(Money(File()), 5);
    EXPECT_EQ(Money(Backup(1)), 4);
    EXPECT_EQ(Money(Backup(2)), 3);
    EXPECT_EQ(Money(Backup(3)), 2);
    EXPECT_FALSE(std::filesystem::exists(SaveFile::Backup(File(), 4)));
    // A backup is a file of its own: replacing the save does not change it.
    SaveWithMoney(6);
    EXPECT_EQ(Money(Backup(1)), 5);
}

TEST_F(SaveBackups, AnUnreadableSaveGoesOnFromTheNewestBackupThatLoads) {
    for (double money : {2, 3, 4}) SaveWithMoney(money);  // backups: 3, 2
    WriteBytes(Backup(1), "{\"GameInfo\": ");             // the newest backup is damaged too
    const std::string garbage = "{\"GameInfo\":{\"_currentMoney\":99";
    WriteBytes(File(), garbage);
    LogCapture log;
    EXPECT_EQ(Relaunch().GameInfo.CurrentMoney(), 2);
    EXPECT_EQ(ReadBytes(_folder / "GDAnts.corrupt1"), garbage);
    const auto errors = log.Lines(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("going on from the backup " + Backup(2).string()), std::string::npos) << errors[0];

    // The next save writes the restored game and leaves the backups as they were.
    ASSERT_TRUE(GDAnts::Save());
    EXPECT_EQ(Money(File()), 2);
    EXPECT_EQ(Money(Backup(2)), 2);
}

TEST_F(SaveBackups, ALostProgressRecordPrefersABackup) {
    SaveWithMoney(7);
    SaveWithMoney(8);
    WriteBytes(File(), R"({"GameInfo":[],"CurrentThemeIndex":2})");
    EXPECT_EQ(Relaunch().GameInfo.CurrentMoney(), 7);
    EXPECT_EQ(ReadBytes(_folder / "GDAnts.corrupt1"), R"({"GameInfo":[],"CurrentThemeIndex":2})");
}

TEST_F(SaveBackups, WithoutAUsableBackupTheGameStartsFromTheDefaults) {
    WriteBytes(Backup(1), "[]");
    WriteBytes(File(), "not a save");
    LogCapture log;
    EXPECT_EQ(Relaunch().GameInfo.CurrentMoney(), 30);
    ASSERT_EQ(log.Lines(engine::LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Lines(engine::LogLevel::Error)[0].find("no backup loads, starting from the defaults"),
              std::string::npos);
}

TEST_F(SaveBackups, EachDamagedSaveKeepsItsOwnOriginalTheNewestFiveStay) {
    WriteBytes(_folder / "GDAnts.corrupt", "left by an older version");
    for (int n = 1; n <= 7; ++n) {
        const std::string damaged = n % 2 ? "{\"GameInfo\": " + std::to_string(n)  // unusable
                                          : R"({"CurrentThemeIndex":)" + std::to_string(n) + R"(,"SizeAnt":-1})";
        WriteBytes(File(), damaged);
        LogCapture log;
        Relaunch();
        ASSERT_EQ(log.Lines(engine::LogLevel::Error).size(), 1u);
        EXPECT_NE(log.Lines(engine::LogLevel::Error)[0].find("kept as " + SaveFile::Original(File(), n).string()),
                  std::string::npos)
            << log.Lines(engine::LogLevel::Error)[0];
        EXPECT_EQ(ReadBytes(SaveFile::Original(File(), n)), damaged);
    }
    for (int n = 1; n <= 7; ++n) {
        EXPECT_EQ(std::filesystem::exists(SaveFile::Original(File(), n)), n > 7 - SaveFile::KeptOriginals) << n;
    }
    EXPECT_FALSE(std::filesystem::exists(_folder / "GDAnts.corrupt"));
}

TEST_F(SaveBackups, ADamagedSaveNeverPushesABackupOut) {
    for (double money : {1, 2, 3, 4}) SaveWithMoney(money);  // backups: 3, 2, 1
    // Repaired: the original is kept aside, so it takes no backup's place.
    WriteBytes(File(), R"({"GameInfo":{"_currentMoney":50,"_currentFactoryLevel":-2}})");
    EXPECT_EQ(Relaunch().GameInfo.CurrentMoney(), 50);
    ASSERT_TRUE(GDAnts::Save());
    EXPECT_EQ(Money(Backup(1)), 3);
    EXPECT_EQ(Money(Backup(3)), 1);
    // Unusable and moved aside: the game goes on from backup 1, which stays.
    WriteBytes(File(), "{\"GameInfo\": ");
    EXPECT_EQ(Relaunch().GameInfo.CurrentMoney(), 3);
    ASSERT_TRUE(GDAnts::Save());
    EXPECT_EQ(Money(Backup(1)), 3);
    EXPECT_EQ(Money(Backup(3)), 1);
    // The game this run wrote is whole: the next save backs it up as usual.
    SaveWithMoney(5);
    EXPECT_EQ(Money(Backup(1)), 3);
    EXPECT_EQ(Money(Backup(2)), 3);
    EXPECT_EQ(Money(Backup(3)), 2);
}

TEST_F(SaveBackups, RestoreBackupStartsFromTheNewestBackupAndLosesNothing) {
    SaveWithMoney(10);
    SaveWithMoney(11);  // backup 1: 10
    GDAnts::SetRestoreBackup(true);
    LogCapture log;
    EXPECT_EQ(Relaunch().GameInfo.CurrentMoney(), 10);
    EXPECT_EQ(log.Lines(engine::LogLevel::Error).size(), 1u);
    ASSERT_TRUE(GDAnts::Save());
    EXPECT_EQ(Money(File()), 10);
    EXPECT_EQ(Money(Backup(1)), 11) << "the save it replaced is the newest backup now";
}

TEST_F(SaveBackups, ASaveThatCannotBeWrittenIsReportedAndKeepsTheFolderClean) {
    SaveWithMoney(1);
    EXPECT_FALSE(GDAnts::LastSaveFailed());
    std::filesystem::remove(File());
    std::filesystem::create_directory(File());  // something else holds the save's name
    LogCapture log;
    EXPECT_FALSE(GDAnts::Save());
    EXPECT_TRUE(GDAnts::LastSaveFailed());
    EXPECT_FALSE(log.Lines(engine::LogLevel::Error).empty());
    EXPECT_FALSE(std::filesystem::exists(engine::DataFolder::TemporaryFor(File())));

    // A folder in the save's place is no save: the launch reports it and leaves it where it is.
    LogCapture launch;
    EXPECT_EQ(Relaunch().GameInfo.CurrentMoney(), 30);
    ASSERT_EQ(launch.Lines(engine::LogLevel::Error).size(), 1u);
    EXPECT_NE(launch.Lines(engine::LogLevel::Error)[0].find("it is not a file"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(File()));

    std::filesystem::remove(File());
    EXPECT_TRUE(GDAnts::Save());
    EXPECT_FALSE(GDAnts::LastSaveFailed());
}

TEST(StaleTemporaries, OnlyTheFilesOfWritersThatNoLongerRunAreRemoved) {
    tw::test::TempDataFolder folder;
    // A process id that is not running: a child that has already ended and been reaped.
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ASSERT_GT(ended, 0);
    int status = 0;
    ::waitpid(ended, &status, 0);
    const std::string dead = std::to_string(ended);
    const std::string alive = std::to_string(::getppid());
    const std::vector<std::string> names{"GDAnts.tmp" + dead,  "settings.json.tmp" + dead,
                                         "GDAnts.tmp" + alive, "GDAnts",
                                         "notes.tmp",          "GDAnts.tmpx" + dead};
    for (const auto& name : names) {
        WriteBytes(folder / name, "x");
    }
    engine::DataFolder::RemoveStaleTemporaries();
    EXPECT_FALSE(std::filesystem::exists(folder / ("GDAnts.tmp" + dead)));
    EXPECT_FALSE(std::filesystem::exists(folder / ("settings.json.tmp" + dead)));
    EXPECT_TRUE(std::filesystem::exists(folder / ("GDAnts.tmp" + alive))) << "its writer may be about to rename it";
    EXPECT_TRUE(std::filesystem::exists(folder / "GDAnts"));
    EXPECT_TRUE(std::filesystem::exists(folder / "notes.tmp"));
    EXPECT_TRUE(std::filesystem::exists(folder / ("GDAnts.tmpx" + dead)));
}

}  // namespace
