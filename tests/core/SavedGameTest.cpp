/*
 * Drives the saved game through its file: a test changes the in-memory game or plants a file,
 * saves or relaunches, and compares bytes, fields and the error log. The game is held statically
 * by GDAnts, so the fixture puts a blank container in place before each test, and the temporary
 * folder gives each test its own files. A planted file must be written before Relaunch, since that
 * is when it is read. Relaunch returns the live game, so changes made through its result go into
 * the next save.
 */
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "FixedClock.h"
#include "abtest/ABTestAnt.h"
#include "core/CipherSettings.h"
#include "core/EncryptionString.h"
#include "core/GDAnts.h"
#include "core/SaveFile.h"
#include "core/SaveJson.h"
#include "support/ABTestValues.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

using tw::test::ReadBytes;
using tw::test::WriteBytes;

// A fresh data folder and a process that has not touched the saved game yet.
class SavedGame : public ::testing::Test {
protected:
    // What the next launch sees: the in-memory game is gone and the first access reads the file.
    static GDContainer& Relaunch() {
        // The blank container wipes what the test had in memory, so a value seen after Load can
        // only come from the file or the defaults.
        GDAnts::SetData(GDContainer{});
        GDAnts::Load();
        return GDAnts::Data();
    }
    // The game outlives a single test; without this a test would start with the values the one
    // before it left.
    void SetUp() override { GDAnts::SetData(GDContainer{}); }

    // The file has no extension, and originals that could not be read as they stood are kept
    // beside it under names such as GDAnts.corrupt1.
    std::filesystem::path File() const { return _folder / "GDAnts"; }

    // Built with the fixture, before SetUp runs, so the folder is in place when the game is first
    // touched.
    tw::test::TempDataFolder _folder;
};

// Compared byte for byte, so member order, the absence of spaces and the final newline all count.
// Floats appear in their shortest form: SizeSubject is 1.1, not the longer digits that the float
// has as a double. A new saved member has to be added here at the place where it is written.
const char* const kFreshGame =
    R"({"GameInfo":{"_forSerialized":"0","_stageLevel":[0],"_prestige_stepOfLevel":{"keys":[],"values":[]},)"
    R"("_allMoney":0,"_allMoneyForLastLevelUp":0,"_currentMoney":30,"_currentGameLevel":0,"_currentFactoryLevel":0,)"
    R"("_orderOfStages":{"keys":[],"values":[]},"BoxInfoForFactory":[],"_timeOfLeave":0},)"
    R"("CurrentThemeIndex":1,"OrderSubjects":[],)"
    R"("ABTestStoredData":{"FirstStart":true,"CacheAbTestJson":"{}","NameRunningAbTest":""},)"
    R"("InstallTrackingEvents_firstGameTime_totalSeconds":0,"InstallTrackingEvents_counterRewardedAds":0,)"
    R"("StoredDataRatingPopupInfo":{"NumberOfDiplay":0,"LastTimeOfWindowOpening_seconds":0,"Rated":false},)"
    R"("SizeAnt":1,"SizeSubject":1.1,"TutorialCounterSlides":0,"TutorialCounterTapOnStageIterations":0,)"
    R"("TutorialCounterTapOnStage":0,"TutorialCounterTapOnAuto":0,"TimeStartGameInTotalSeconds":63850000000,)"
    R"("Vibration":true})"
    "\n";

TEST_F(SavedGame, AFreshGameWritesExactlyThisFile) {
    // Pinned to the number in kFreshGame, because the comparison covers the whole file.
    GDAnts::Data().TimeStartGameInTotalSeconds = 63850000000;
    ASSERT_TRUE(GDAnts::Save());
    EXPECT_EQ(ReadBytes(File()), kFreshGame);
}

TEST_F(SavedGame, MembersOfANewerVersionAreWrittenBackUnchangedAfterTheKnownOnes) {
    // A newer version's file: its own members first, inside records and on top, in no particular order.
    WriteBytes(File(), R"({"Wallet":{"gems":[1,2]},"Vibration":false,"CurrentThemeIndex":2,)"
                       R"("GameInfo":{"_newCounter":7,"_currentMoney":500,)"
                       R"("_orderOfStages":{"keys":[0],"values":[0],"version":2}},)"
                       R"("ABTestStoredData":{"Variant":null}})");
    LogCapture log;
    // The planted file has no start time, so it is set to the one in kFreshGame for the comparison
    // below.
    Relaunch().TimeStartGameInTotalSeconds = 63850000000;
    // Neither unknown members nor missing known ones count as damage; the latter simply take their
    // defaults.
    EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty()) << "nothing to repair";
    ASSERT_TRUE(GDAnts::Save());

    // The expected text relies on the document keeping insertion order: assigning to an existing
    // member leaves it in its place, and a new one goes to the end. So _newCounter lands after
    // _timeOfLeave, Variant after NameRunningAbTest and Wallet after Vibration, wherever the
    // planted file had them.
    auto expected = SaveJson::Json::parse(kFreshGame);
    expected["GameInfo"]["_currentMoney"] = 500;
    // Unknown members survive inside a dictionary record too, behind its keys and values.
    expected["GameInfo"]["_orderOfStages"] = SaveJson::Json::parse(R"({"keys":[0],"values":[0],"version":2})");
    expected["GameInfo"]["_newCounter"] = 7;
    expected["CurrentThemeIndex"] = 2;
    expected["ABTestStoredData"]["Variant"] = nullptr;
    expected["Vibration"] = false;
    expected["Wallet"] = SaveJson::Json::parse(R"({"gems":[1,2]})");
    EXPECT_EQ(ReadBytes(File()), expected.dump() + "\n");

    // A reset is a new game: nothing of the old file stays.
    ASSERT_TRUE(GDAnts::Reset());
    EXPECT_EQ(ReadBytes(File()).find("Wallet"), std::string::npos);
}

TEST_F(SavedGame, ALongDockGoesToTheFileAsTheTextTheGameMakesOfIt) {
    // A long dock's save reaches the file in pieces; with a newer version's members to follow the dock,
    // inside its record and on top, every byte must still be where the whole text has it.
    WriteBytes(File(), R"({"Wallet":{"gems":[1,2]},"GameInfo":{"_newCounter":7}})");
    auto& dock = Relaunch().GameInfo.BoxInfoForFactory;
    // The stage index runs from 0 to 29 and starts over. Prices are multiples of a quarter, such
    // as 4938.25 for box 4, so they are exact in a double.
    for (int box = 0; box < 5000; ++box) dock.push_back({box % 30, 1234.5 * box + 0.25});
    ASSERT_TRUE(GDAnts::Save());
    const std::string written = ReadBytes(File());
    // Guards the point of the test: a text that fitted into one piece would never cross a boundary
    // between pieces.
    ASSERT_GT(written.size(), 3 * SaveJson::TextWriter::PieceBytes);
    // Text gives the same game as one string, final newline included, so a byte lost or doubled
    // where two pieces meet shows up here.
    EXPECT_EQ(written, GDAnts::Text());
    EXPECT_EQ(Relaunch().GameInfo.BoxInfoForFactory.size(), 5000u);
}

TEST_F(SavedGame, FirstLaunchWithoutAFileStartsFromTheDefaults) {
    const GDContainer& data = Relaunch();
    EXPECT_EQ(data.GameInfo.CurrentMoney(), 30);
    EXPECT_EQ(data.GameInfo.GetStageLevels(), std::vector<std::int32_t>{0});
    EXPECT_EQ(data.CurrentThemeIndex, 1);
    EXPECT_TRUE(data.Vibration);
    EXPECT_TRUE(data.ABTestStoredData.FirstStart);
    EXPECT_FALSE(std::filesystem::exists(File()));  // nothing is written until a save
}

TEST_F(SavedGame, EveryWrittenFieldReadsBackEqual) {
    GDContainer& data = GDAnts::Data();
    AntsGameInfo& info = data.GameInfo;
    // This is what brings AllMoney to 1234.5. The next line replaces only the current balance, so
    // the two amounts differ and a mix-up between them would be noticed.
    info.AddMoney(1234.5);
    info.SetCurrentMoney(0.1);
    info.SetAllMoneyForLastLevelUp(1e21);
    info.SetCurrentGameLevel(7);
    info.SetCurrentFactoryLevel(12);
    // After this call and the next the stage levels are {0, 29, 0}, so the list has a raised stage
    // between two untouched ones.
    info.SetNextLevel(2);
    info.SetLevel(1, 29);
    // Stage 2 comes before stage 0 on purpose: the keys must be written as [2,0], in the order of
    // insertion and not sorted.
    info.Prestige_incStepOfStage(2);
    info.Prestige_incStepOfStage(0);
    info.SetOrderNumberOfStage(5, 1);
    info.SetOrderNumberOfStage(1, 5);
    // The prices cover a fraction with no exact binary form, many digits, a size where exponent
    // notation is usual, and 5e-324, the smallest positive double.
    info.BoxInfoForFactory = {{0, 0.1}, {2, 123456789.123}, {1, 1e21}, {1, 5e-324}};
    // No field check below names the time of leave; it is covered by comparing the bytes of the
    // two saves.
    info.FixTimeOfLeave();
    data.CurrentThemeIndex = 3;
    data.OrderSubjects = {4, 2};
    data.ABTestStoredData = {false, R"({"k":"v \u00e9"})", "test_b"};
    // Too large for 32 bits, as are the other times in seconds, so a narrower type anywhere on the
    // way would show.
    data.InstallTrackingEvents_firstGameTime_totalSeconds = 63850000123;
    data.InstallTrackingEvents_counterRewardedAds = 9;
    data.StoredDataRatingPopupInfo = {2, 63850000456, true};
    data.SizeAnt = 0.7f;
    data.SizeSubject = 1.3f;
    data.TutorialCounterSlides = 1;
    data.TutorialCounterTapOnStageIterations = 2;
    data.TutorialCounterTapOnStage = 3;
    data.TutorialCounterTapOnAuto = 4;
    data.TimeStartGameInTotalSeconds = 63850000789;
    data.Vibration = false;
    ASSERT_TRUE(GDAnts::Save());
    const std::string written = ReadBytes(File());

    const GDContainer& loaded = Relaunch();
    // Writing the loaded game again gives the same bytes: no field was lost or changed on the way.
    ASSERT_TRUE(GDAnts::Save());
    EXPECT_EQ(ReadBytes(File()), written);

    const AntsGameInfo& back = loaded.GameInfo;
    EXPECT_EQ(back.AllMoney(), 1234.5);
    EXPECT_EQ(back.CurrentMoney(), 0.1);
    EXPECT_EQ(back.AllMoneyForLastLevelUp(), 1e21);
    EXPECT_EQ(back.CurrentGameLevel(), 7);
    EXPECT_EQ(back.CurrentFactoryLevel(), 12);
    EXPECT_EQ(back.GetStageLevels(), (std::vector<std::int32_t>{0, 29, 0}));
    // One step for stage 2 and one for stage 0 add up to two resets.
    EXPECT_EQ(back.Prestige_getNumberOfResets(), 2);
    ASSERT_EQ(back.BoxInfoForFactory.size(), 4u);
    EXPECT_EQ(back.BoxInfoForFactory[1].StageIndex, 2);
    EXPECT_EQ(back.BoxInfoForFactory[1].PriceOfBox(), 123456789.123);
    EXPECT_EQ(back.BoxInfoForFactory[3].PriceOfBox(), 5e-324);
    EXPECT_EQ(loaded.SizeAnt, 0.7f);
    EXPECT_EQ(loaded.SizeSubject, 1.3f);
    EXPECT_EQ(loaded.ABTestStoredData.CacheAbTestJson, R"({"k":"v \u00e9"})");
    EXPECT_EQ(loaded.StoredDataRatingPopupInfo.LastTimeOfWindowOpening_seconds, 63850000456);
    EXPECT_FALSE(loaded.Vibration);
    // Dictionaries keep their order: the display order written for 5 before 1 comes back that way.
    EXPECT_NE(written.find(R"("_orderOfStages":{"keys":[5,1],"values":[1,5]})"), std::string::npos);
    EXPECT_NE(written.find(R"("_prestige_stepOfLevel":{"keys":[2,0],"values":[1,1]})"), std::string::npos);
    EXPECT_NE(written.find(R"({"StageIndex":2,"_priceOfBox":"123456789.123"})"), std::string::npos);
    // Widened to a double, 0.7f is about 0.699999988, so finding 0.7 shows that the float is
    // written with its own shortest digits.
    EXPECT_NE(written.find(R"("SizeAnt":0.7,"SizeSubject":1.3,)"), std::string::npos);
}

TEST_F(SavedGame, BoxPricesDoNotDependOnTheLocale) {
    // A locale with a decimal comma, as on many devices; the price text must not follow it.
    struct CommaDecimal : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The new locale owns the facet and deletes it, so the bare new needs no matching delete.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    GDAnts::Data().GameInfo.BoxInfoForFactory = {{0, 1234.5}};
    ASSERT_TRUE(GDAnts::Save());
    // Saving and loading both run under the comma locale. The price is copied out here so that the
    // checks can wait until the previous locale is back.
    const double price = Relaunch().GameInfo.BoxInfoForFactory.at(0).PriceOfBox();
    std::locale::global(previous);
    EXPECT_EQ(price, 1234.5);
    EXPECT_NE(ReadBytes(File()).find(R"("_priceOfBox":"1234.5")"), std::string::npos);
}

TEST_F(SavedGame, ReadingRepairsWhatTheFileGetsWrongMemberByMemberAndKeepsTheOriginal) {
    // No rating record, an unknown member, members of the wrong type, a list with a bad element, a number
    // written as text, a price in the other exponent notation and one that is no price.
    const std::string original =
        R"({"GameInfo":{"_currentMoney":"lots","_currentGameLevel":4.5,"_allMoney":"99",)"
        R"("_stageLevel":[3,"x",7],"BoxInfoForFactory":[{"StageIndex":1,"_priceOfBox":"1E+21"},)"
        R"({"StageIndex":2,"_priceOfBox":"cheap"}]},"CurrentThemeIndex":3000000000,)"
        R"("SizeAnt":2,"Vibration":0,"FutureMember":{"a":1}})";
    WriteBytes(File(), original);
    LogCapture log;
    // A bad member costs only itself: it falls back to its default, or to zero inside a list, and
    // its neighbours keep what the file says.
    const GDContainer& data = Relaunch();
    EXPECT_EQ(data.StoredDataRatingPopupInfo.NumberOfDiplay, 0);
    EXPECT_FALSE(data.StoredDataRatingPopupInfo.Rated);
    EXPECT_EQ(data.GameInfo.CurrentMoney(), 30);
    // 4.5 is not rounded to 4; a fraction is no level, so the default stands.
    EXPECT_EQ(data.GameInfo.CurrentGameLevel(), 0);
    // The text "99" is still taken as a number, yet the member is reported below as one that
    // needed repair.
    EXPECT_EQ(data.GameInfo.AllMoney(), 99);
    EXPECT_EQ(data.GameInfo.GetStageLevels(), (std::vector<std::int32_t>{3, 0, 7})) << "the good stages stay";
    ASSERT_EQ(data.GameInfo.BoxInfoForFactory.size(), 2u);
    EXPECT_EQ(data.GameInfo.BoxInfoForFactory[0].PriceOfBox(), 1e21);
    // Only the price is lost. The box itself stays, so the dock still has two entries.
    EXPECT_EQ(data.GameInfo.BoxInfoForFactory[1].PriceOfBox(), 0);
    EXPECT_EQ(data.CurrentThemeIndex, 1);  // out of int32 range
    EXPECT_EQ(data.SizeAnt, 2.0f);
    // A number is not taken for a boolean: reading 0 as false would have switched vibration off.
    EXPECT_TRUE(data.Vibration);

    EXPECT_EQ(ReadBytes(_folder / "GDAnts.corrupt1"), original) << "the original is kept byte for byte";
    const auto errors = log.Lines(engine::LogLevel::Error);
    // All the repairs of one load share a single log line, which is why each member is looked for
    // in the same text.
    ASSERT_EQ(errors.size(), 1u);
    for (const char* member :
         {"GameInfo._currentMoney", "GameInfo._currentGameLevel", "GameInfo._allMoney", "GameInfo._stageLevel[1]",
          "GameInfo.BoxInfoForFactory[1]._priceOfBox", "CurrentThemeIndex", "Vibration"}) {
        EXPECT_NE(errors[0].find(member), std::string::npos) << member << " in " << errors[0];
    }
    // 1E+21 is a valid price in another notation, so the first box must not be listed.
    EXPECT_EQ(errors[0].find("GameInfo.BoxInfoForFactory[0]"), std::string::npos) << errors[0];

    // The repaired game is clean: it saves and loads without a word.
    ASSERT_TRUE(GDAnts::Save());
    // A second capture is needed because the first already holds the repair line.
    LogCapture again;
    Relaunch();
    EXPECT_TRUE(again.Lines(engine::LogLevel::Error).empty());
    EXPECT_EQ(ReadBytes(_folder / "GDAnts.corrupt1"), original);
}

TEST_F(SavedGame, TheAdvertClockStartsAfreshAtEveryLaunch) {
    GDAnts::Data()._timeLastShowAds = 63850000000;
    ASSERT_TRUE(GDAnts::Save());
    EXPECT_EQ(ReadBytes(File()).find("_timeLastShowAds"), std::string::npos);
    // Zero stands for no advert in this run, which lets the interstitial rule skip its frequency
    // check.
    EXPECT_EQ(Relaunch()._timeLastShowAds, 0);
}

TEST_F(SavedGame, ResetWritesTheDefaultsAtOnce) {
    GDAnts::Data().GameInfo.AddMoney(500);
    // Saved before the reset, so the file holds the extra money and the relaunch below proves that
    // Reset itself wrote over it.
    ASSERT_TRUE(GDAnts::Save());
    ASSERT_TRUE(GDAnts::Reset());
    EXPECT_EQ(GDAnts::Data().GameInfo.CurrentMoney(), 30);
    EXPECT_EQ(Relaunch().GameInfo.CurrentMoney(), 30);
}

TEST_F(SavedGame, UnusableFilesAreSetAsideAndTheGameStartsFromTheDefaults) {
    struct Case {
        const char* what;
        std::string content;
        const char* logged;
    };
    // Unlike a member of the wrong type, these faults refuse the whole file. The third case has a
    // readable _currentMoney of 5, but the game still starts with 30.
    const Case cases[] = {
        {"cut short", R"({"GameInfo":{"_currentMoney":5)", "it is not JSON"},
        {"not an object", "[1,2,3]", "it is not a JSON object"},
        {"unequal dictionary lists",
         R"({"GameInfo":{"_currentMoney":5,"_orderOfStages":{"keys":[0,1,2],"values":[0,1]}}})",
         "there are 3 keys and 2 values after deserialization. Make sure that both key and value types are "
         "serializable."},
        {"repeated dictionary key", R"({"GameInfo":{"_prestige_stepOfLevel":{"keys":[1,1],"values":[2,3]}}})",
         "An item with the same key has already been added."},
    };
    // The cases share one folder and their originals pile up there, so the first case expects the
    // first kept name, the second case the second, and so on.
    int kept = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto original = SaveFile::Original(File(), ++kept);
        WriteBytes(File(), c.content);
        LogCapture log;
        const GDContainer& data = Relaunch();
        EXPECT_EQ(data.GameInfo.CurrentMoney(), 30);
        // The unusable file is moved rather than copied, so its old name is free until the next
        // save.
        EXPECT_FALSE(std::filesystem::exists(File()));
        EXPECT_EQ(ReadBytes(original), c.content);  // kept whole for a look later
        const auto errors = log.Lines(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.logged), std::string::npos) << errors[0];

        // The next save creates a new file and leaves the set-aside one alone.
        ASSERT_TRUE(GDAnts::Save());
        EXPECT_EQ(ReadBytes(original), c.content);
    }
}

TEST_F(SavedGame, AnEmptyFileIsAMissingOne) {
    // A lone newline already counts as empty, so nothing is kept as a damaged original.
    WriteBytes(File(), "\n");
    EXPECT_EQ(Relaunch().GameInfo.CurrentMoney(), 30);
    EXPECT_FALSE(std::filesystem::exists(_folder / "GDAnts.corrupt1"));
}

// A saved game that uses the cipher, as other games of the studio do: the file side enciphers and
// deciphers it, and with other settings the loader finds nothing it can take.
TEST_F(SavedGame, AnEncipheredGameReadsBackOnlyWithItsSettings) {
    const auto file = _folder / "Secret";
    ASSERT_TRUE(SaveFile::Write(file, R"({"Note":"hidden 😀"})", true, false));
    const std::string written = ReadBytes(file);
    EXPECT_EQ(written.find("hidden"), std::string::npos);
    ASSERT_EQ(written.back(), '\n');
    const CipherSettings settings;
    // The newline at the end is not part of the cipher text and has to be cut off for Decrypt,
    // whereas Decipher below takes the file's content whole.
    EXPECT_EQ(EncryptionString::Decrypt(written.substr(0, written.size() - 1), settings.Password, settings.Salt),
              R"({"Note":"hidden 😀"})");

    std::string problem;
    EXPECT_EQ(SaveFile::Decipher(written, true, problem), R"({"Note":"hidden 😀"})") << problem;

    // Only the password differs; the salt keeps its default, so one wrong setting is enough to
    // fail.
    CipherSettings other;
    other.Password = "another deployment";
    CipherSettings::Override(other);
    const auto parsed = GDAnts::Parse(written, true);
    // The override holds for the whole process, so it is lifted right after Parse and before the
    // checks.
    CipherSettings::Override(std::nullopt);
    EXPECT_FALSE(parsed.data);
    EXPECT_EQ(parsed.problem, "it does not decipher");
}

TEST_F(SavedGame, InterstitialsWaitForTheFrequencyTheDelayAndTheLevel) {
    tw::test::ResetABParameters();
    const ABTestAnt& ab = *ABTestAnt::Instance();
    const std::int32_t frequency = ab.InterstitialsFrequencyInSeconds();
    const std::int32_t delay = ab.InterstitialsDelayInSeconds();
    const std::int32_t unlock = ab.InterstitialsUnlockAtLevel();
    // The refusing cases go one below a limit. With a limit of zero, delay - 1 would mean a start
    // in the future and unlock - 1 a negative level.
    ASSERT_GT(frequency, 0);
    ASSERT_GT(delay, 0);
    ASSERT_GT(unlock, 0);
    constexpr double kNow = 63850000000;
    struct Case {
        const char* what;
        std::int64_t lastAdvertAgo;  // 0: no advert this run
        std::int64_t startedAgo;
        std::int32_t level;
        bool open;
    };
    // Each limit is met when it is reached exactly, as the first row shows, and each refusing row
    // breaks one rule while the others hold.
    const Case cases[] = {
        {"all rules met", frequency, delay, unlock, true},
        {"no advert yet", 0, delay, unlock, true},
        {"advert too recent", frequency - 1, delay, unlock, false},
        {"game started too recently", 0, delay - 1, unlock, false},
        {"level too low", 0, delay, unlock - 1, false},
        {"clock set back before the start", 0, -1000, unlock, false},
    };
    FixedClock clock(kNow);
    for (const auto& c : cases) {
        GDContainer data;
        // Zero is passed on as it is, because subtracting it would mean an advert shown this very
        // second.
        data._timeLastShowAds = c.lastAdvertAgo == 0 ? 0 : static_cast<std::int64_t>(kNow) - c.lastAdvertAgo;
        // A negative age puts the start after now: -1000 gives 63850001000, as when the device
        // clock was set back.
        data.TimeStartGameInTotalSeconds = static_cast<std::int64_t>(kNow) - c.startedAgo;
        data.GameInfo.SetCurrentGameLevel(c.level);
        EXPECT_EQ(data.IsEnableToShowInterstitial(), c.open) << c.what;
    }
}

}  // namespace
