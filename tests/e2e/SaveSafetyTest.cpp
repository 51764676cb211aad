// The real binary against saves it cannot use or write, and killed in the middle of its saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "core/GDAnts.h"
#include "core/SaveFile.h"
#include "core/SaveJson.h"
#include "engine/DataFolder.h"
#include "support/BinaryRun.h"
#include "support/TempDataFolder.h"

namespace {

using tw::test::RunBinary;

// The error lines of a run but the cross-promotion kit's: these runs offer it no server, and it says so.
std::string gameErrors(const std::string& output) {
    // Walks the output line by line. A last line without a newline makes find return npos, which
    // min turns into the end of the text: in "a\n[error] b" the second line runs from 2 to 11,
    // start becomes 12 and the loop ends. An empty result means that the game logged no error.
    std::string errors;
    std::size_t start = 0;
    while (start < output.size()) {
        const std::size_t end = std::min(output.find('\n', start), output.size());
        const std::string line = output.substr(start, end - start);
        if (line.starts_with("[error]") && line.find("CPLog : ") == std::string::npos) errors += line + "\n";
        start = end + 1;
    }
    return errors;
}

// Each test gets a fixture, and so a data folder, of its own. Within a test the runs share that
// folder, so a launch meets the saves, backups and set-aside files of the launches before it.
class SaveSafety : public ::testing::Test {
protected:
    tw::test::BinaryResult run(const std::string& extra = "") {
        return RunBinary("--headless --data-dir '" + data.Path().string() + "' --run-seconds 1 " + extra);
    }
    // A file that cannot be read comes back as an empty string, so a missing file and an empty one
    // look alike here. Parsing that result as JSON throws, which fails the test.
    std::string read(const std::string& name) const { return engine::DataFolder::ReadText(data / name).value_or(""); }
    void write(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the bytes are out before the
        // next launch. Binary mode and the string's own length let through NUL and other odd bytes
        // unchanged.
        std::ofstream(data / name, std::ios::binary) << text;
    }
    tw::test::TempDataFolder data;
};

TEST_F(SaveSafety, ASaveWithAnImpossibleFactoryLevelIsRepairedInsteadOfCrashingEveryLaunch) {
    int kept = 0;
    // One level below the range and one at the top of a 32-bit int.
    for (const char* level : {"-2", "2147483647"}) {
        const std::string save =
            std::string(R"({"GameInfo":{"_currentMoney":500,"_currentFactoryLevel":)") + level + "}}";
        write("GDAnts", save);
        const auto first = run();
        ASSERT_EQ(first.exitCode, 0) << first.output;
        EXPECT_NE(first.output.find("_currentFactoryLevel was"), std::string::npos) << first.output;
        // The counter goes up with each pass: the second level's original must land in
        // GDAnts.corrupt2, because GDAnts.corrupt1 already holds the first.
        EXPECT_EQ(read("GDAnts.corrupt" + std::to_string(++kept)), save);
        const auto saved = nlohmann::json::parse(read("GDAnts"));
        // At least 500 rather than exactly 500, as the game runs for a second and may earn
        // something.
        EXPECT_GE(saved["GameInfo"]["_currentMoney"].get<double>(), 500) << "the rest of the progress stays";

        // Runs on what the first launch saved. No error line now shows that the repair reached the
        // disk and is not repeated at every start.
        const auto second = run();
        ASSERT_EQ(second.exitCode, 0) << second.output;
        EXPECT_EQ(gameErrors(second.output), "") << second.output;
    }
}

TEST_F(SaveSafety, ASaveWithOneBadByteKeepsItsLevel) {
    using namespace std::string_literals;
    ASSERT_EQ(run().exitCode, 0);
    auto game = nlohmann::ordered_json::parse(read("GDAnts"));
    game["GameInfo"]["_currentGameLevel"] = 12;
    game["GameInfo"]["_currentMoney"] = 5000;
    // ordered_json keeps the members in the order the game wrote them, and dump without an indent
    // puts no spaces between them. The needles below rely on that compact form.
    const std::string played = game.dump() + "\n";
    struct Case {
        const char* what;
        std::string needle;  // replaced in the played save
        std::string damaged;
        const char* logged;
    };
    const Case cases[] = {
        {"a byte that is not UTF-8 in a member nothing reads", R"("_forSerialized":"0")",
         "\"_forSerialized\":\"0\xFF\"", "GameInfo._forSerialized had a byte that is not UTF-8"},
        {"a NUL in a string", R"("_forSerialized":"0")", "\"_forSerialized\":\"0\0\""s,
         "GameInfo._forSerialized had a raw control character"},
        {"a NUL between members", R"(,"CurrentThemeIndex")", ",\0\"CurrentThemeIndex\""s,
         "the file had a stray byte between values"},
        {"a lone surrogate escape", R"("_forSerialized":"0")", R"("_forSerialized":"\ud800")",
         "GameInfo._forSerialized had a lone surrogate escape"},
        {"money beyond the range of a double", R"("_currentMoney":5000)", R"("_currentMoney":1e400)",
         "GameInfo._currentMoney had a number beyond the range of a double"},
    };
    int kept = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string save = played;
        // Stops here if the save's format has moved on and the needle is gone; replace would throw
        // on npos.
        ASSERT_NE(save.find(c.needle), std::string::npos);
        save.replace(save.find(c.needle), c.needle.size(), c.damaged);
        write("GDAnts", save);
        const auto result = run();
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_NE(result.output.find(c.logged), std::string::npos) << result.output;
        // A game begun anew would be at level 0, so level 12 tells a repaired save from a
        // discarded one.
        EXPECT_EQ(nlohmann::json::parse(read("GDAnts"))["GameInfo"]["_currentGameLevel"], 12) << result.output;
        EXPECT_EQ(read("GDAnts.corrupt" + std::to_string(++kept)), save) << "the original is kept";
    }
}

// The first save breaks off in the middle of a value and the second is whole JSON with an
// impossible level. Both are set aside, and the second must take the next number instead of
// overwriting the first.
TEST_F(SaveSafety, TwoDamagedSavesInARowLeaveBothOriginals) {
    const std::string first = R"({"GameInfo":{"_currentMoney":)";
    const std::string second = R"({"GameInfo":{"_currentMoney":500,"_currentFactoryLevel":-2}})";
    write("GDAnts", first);
    ASSERT_EQ(run().exitCode, 0);
    write("GDAnts", second);
    const auto result = run();
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(read("GDAnts.corrupt1"), first);
    EXPECT_EQ(read("GDAnts.corrupt2"), second);
    EXPECT_NE(result.output.find("the original is kept as " + (data / "GDAnts.corrupt2").string()), std::string::npos)
        << result.output;
}

TEST_F(SaveSafety, AMillionEntryDictionaryLoadsInTime) {
    ASSERT_EQ(run().exitCode, 0);
    auto game = nlohmann::ordered_json::parse(read("GDAnts"));
    game["GameInfo"]["_currentGameLevel"] = 12;
    // A marker string that the finished text is swapped in for below.
    game["GameInfo"]["_prestige_stepOfLevel"] = "@dictionary@";
    // Written by hand: a million-element document built as JSON would take longer than the game's load.
    std::string keys;
    std::string values;
    for (int stage = 0; stage < 1'000'000; ++stage) {
        // Both lists grow together, with a comma before every entry but the first: three stages
        // would give keys 0,1,2 and values 1,1,1.
        keys += (stage ? "," : "") + std::to_string(stage);
        values += stage ? ",1" : "1";
    }
    std::string save = game.dump() + "\n";
    // 14 is the length of the marker with its quotes, 12 + 2, so the string goes as a whole and an
    // object takes its place.
    save.replace(save.find("\"@dictionary@\""), 14, R"({"keys":[)" + keys + R"(],"values":[)" + values + "]}");
    write("GDAnts", save);

    // The clock covers the whole launch: loading, one second of play and saving.
    const auto started = std::chrono::steady_clock::now();
    const auto result = run();
    const auto took = std::chrono::steady_clock::now() - started;
    ASSERT_EQ(result.exitCode, 0) << result.output.substr(0, 2000);
    // Not a speed goal (bench_save has the figures): a load that grows with the square of the entries
    // takes minutes here.
    EXPECT_LT(took, std::chrono::seconds(30));
    // The game has 30 stages, 0 to 29, so 1000000 - 30 = 999970 entries have no stage to belong
    // to.
    EXPECT_NE(result.output.find("had steps for 999970 stages that do not exist, dropped"), std::string::npos)
        << result.output.substr(0, 2000);
    const auto saved = nlohmann::json::parse(read("GDAnts"));
    EXPECT_EQ(saved["GameInfo"]["_currentGameLevel"], 12);
    EXPECT_EQ(saved["GameInfo"]["_prestige_stepOfLevel"]["keys"].size(), 30u) << "every stage keeps its step";
}

TEST_F(SaveSafety, ASaveOrSettingsFileLargerThanAnyTheGameWritesIsKeptAsideUnread) {
    // Spaces after {} are still valid JSON, so the size is the only thing wrong with either file.
    // One byte over the limit would do; the braces add two more.
    const std::string huge(engine::DataFolder::MaxFileBytes + 1, ' ');
    write("GDAnts", "{}" + huge);
    write("settings.json", "{}" + huge);
    const auto result = run();
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("GDAnts is unusable (it is larger than 16 MiB)"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("settings.json is unusable (it is larger than 16 MiB)"), std::string::npos)
        << result.output;
    // The sizes show that the files were set aside whole, not cut at the limit.
    EXPECT_EQ(read("GDAnts.corrupt1").size(), huge.size() + 2);
    EXPECT_EQ(read("settings.json.corrupt").size(), huge.size() + 2);
    EXPECT_EQ(nlohmann::json::parse(read("GDAnts"))["GameInfo"]["_currentGameLevel"], 0);
}

TEST_F(SaveSafety, ANewerSavesUnknownMembersSurviveARoundTrip) {
    ASSERT_EQ(run().exitCode, 0);
    auto game = nlohmann::ordered_json::parse(read("GDAnts"));
    game["GameInfo"]["_currentGameLevel"] = 6;
    // The nested braces make an object, because each pair starts with a string, while {1, 2}
    // becomes an array. The round trip thus covers nested values as well as plain numbers.
    game["GameInfo"]["_seasonPass"] = {{"tier", 3}, {"claimed", {1, 2}}};
    game["Wallet"] = {{"gems", 40}};
    write("GDAnts", game.dump() + "\n");
    const auto result = run();
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(gameErrors(result.output), "") << result.output;

    const auto saved = nlohmann::ordered_json::parse(read("GDAnts"));
    EXPECT_EQ(saved["GameInfo"]["_currentGameLevel"], 6);
    EXPECT_EQ(saved["GameInfo"]["_seasonPass"], game["GameInfo"]["_seasonPass"]);
    EXPECT_EQ(saved["Wallet"], game["Wallet"]);
    EXPECT_EQ(saved.begin().key(), "GameInfo") << "the known members come first, in their order";
    // ordered_json iterates in file order, so the last entry is what the game wrote last: unknown
    // members follow the known ones, at the top level and inside GameInfo alike.
    EXPECT_EQ((--saved.end()).key(), "Wallet");
    EXPECT_EQ((--saved["GameInfo"].end()).key(), "_seasonPass");
}

TEST_F(SaveSafety, AFinalSaveThatCannotBeWrittenEndsWithAFailureAndSaysSoOnTheStatusLine) {
    // A directory under the save's name stands in the way: a file cannot be renamed over it, nor
    // can it be opened for writing. Unlike removed permissions, this also stops a run as root.
    std::filesystem::create_directory(data / "GDAnts");
    const auto result = run();
    EXPECT_NE(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("THE GAME COULD NOT BE SAVED"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("the saved game could not be written"), std::string::npos) << result.output;
}

TEST_F(SaveSafety, RestoreBackupStartsFromTheNewestBackup) {
    ASSERT_EQ(run().exitCode, 0);
    auto game = nlohmann::ordered_json::parse(read("GDAnts"));
    game["GameInfo"]["_currentGameLevel"] = 4;
    write("GDAnts", game.dump() + "\n");
    ASSERT_EQ(run().exitCode, 0);  // the level-4 game becomes backup 1
    ASSERT_EQ(nlohmann::json::parse(read("GDAnts.bak1"))["GameInfo"]["_currentGameLevel"], 4);
    // From here the folder holds level 9 as the save and level 4 as backup 1, so the level found
    // afterwards tells which of them the game started from.
    game["GameInfo"]["_currentGameLevel"] = 9;
    write("GDAnts", game.dump() + "\n");

    const auto result = run("--restore-backup");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("--restore-backup: going on from the backup"), std::string::npos) << result.output;
    EXPECT_EQ(nlohmann::json::parse(read("GDAnts"))["GameInfo"]["_currentGameLevel"], 4);
    // The replaced save moves into the backups, so a restore made by mistake can be undone.
    EXPECT_EQ(nlohmann::json::parse(read("GDAnts.bak1"))["GameInfo"]["_currentGameLevel"], 9) << "nothing lost";
}

TEST_F(SaveSafety, UnusableSettingsAreKeptAside) {
    // Cut off after the colon, so the text is not valid JSON. The run must go on with settings of
    // its own and write a readable file in place of this one.
    write("settings.json", "{\"plexa_gdpr_agreement\": ");
    const auto result = run();
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(read("settings.json.corrupt"), "{\"plexa_gdpr_agreement\": ");
    EXPECT_TRUE(nlohmann::json::parse(read("settings.json")).is_object());
}

TEST_F(SaveSafety, SavesThatCannotBeWrittenPushNoBackupOut) {
    ASSERT_EQ(run().exitCode, 0);
    auto game = nlohmann::ordered_json::parse(read("GDAnts"));
    for (int level : {1, 2, 3, 4}) {  // four saves: the file and three backups
        game["GameInfo"]["_currentGameLevel"] = level;
        // Padding: 2000 one-digit numbers with their commas and brackets take 4001 bytes, far more
        // than the 512 the launches below may write. The differing digits also keep the four saves
        // apart.
        game["OrderSubjects"] = std::vector<int>(2000, level);
        write("GDAnts", game.dump() + "\n");
        ASSERT_EQ(run().exitCode, 0);
    }
    std::vector<std::string> before;
    // Index 0 stands for the save itself and the rest for the numbered backups; the comparison at
    // the end uses the same order.
    for (int n = 0; n <= SaveFile::BackupCount; ++n)
        before.push_back(read(n ? "GDAnts.bak" + std::to_string(n) : "GDAnts"));

    // A full disk, as the game meets it: no write may grow a file beyond a few bytes.
    for (int launch = 0; launch < 3; ++launch) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Soft and hard limit are both 512 bytes. A write past it raises SIGXFSZ, which by
            // default kills the process; with the signal ignored the write fails with an error
            // instead, much as on a full disk. Limits and ignored signals survive exec, so they
            // are set in the child and hold for the game but not for the tests.
            const rlimit limit{512, 512};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::signal(SIGXFSZ, SIG_IGN);
            ::freopen("/dev/null", "w", stdout);
            ::freopen("/dev/null", "w", stderr);
            // A named string, because the pointer from c_str must stay valid until exec has
            // replaced the process. If exec fails, _exit leaves without running the test program's
            // exit handlers a second time.
            const std::string dir = data.Path().string();
            ::execl(TW_BINARY, TW_BINARY, "--headless", "--data-dir", dir.c_str(), "--run-seconds", "1", nullptr);
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // The game must end by itself with an error status; death by a signal fails here.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_NE(WEXITSTATUS(status), 0) << "the save could not be written";
    }
    for (int n = 0; n <= SaveFile::BackupCount; ++n) {
        EXPECT_EQ(read(n ? "GDAnts.bak" + std::to_string(n) : "GDAnts"), before[static_cast<std::size_t>(n)]) << n;
    }
}

// The game started in the data folder; its process id.
pid_t start(const std::filesystem::path& folder) {
    // The caller owns the child and has to reap it with waitpid. It must also check for -1 from a
    // failed fork before killing: kill with -1 goes to every process the user may signal. Exec
    // keeps the process id, so the id returned here is the game's own.
    const pid_t pid = ::fork();
    if (pid == 0) {
        const std::string dir = folder.string();
        ::freopen("/dev/null", "w", stdout);
        ::freopen("/dev/null", "w", stderr);
        ::execl(TW_BINARY, TW_BINARY, "--headless", "--data-dir", dir.c_str(), "--run-seconds", "1", nullptr);
        ::_exit(127);
    }
    return pid;
}

// Waits up to timeout for a temporary file of pid's to appear in the watched folder.
bool awaitTemporary(int watch, pid_t pid, std::chrono::milliseconds timeout) {
    // The id ties the event to this launch: for process 4242 the name must end in .tmp4242, and
    // files left by launches killed earlier do not count.
    const std::string suffix = ".tmp" + std::to_string(pid);
    const auto end = std::chrono::steady_clock::now() + timeout;
    // The kernel packs inotify_event records into this buffer and they are read in place, hence
    // the alignment.
    alignas(inotify_event) char buffer[8192];
    while (std::chrono::steady_clock::now() < end) {
        pollfd ready{watch, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        // At least 1 ms: a rest of 0.4 ms rounds down to 0, and a negative value would make poll
        // wait without end. A timeout or an interrupting signal goes back to the loop's own clock
        // check.
        if (::poll(&ready, 1, static_cast<int>(std::max<long>(left.count(), 1))) <= 0) continue;
        const auto n = ::read(watch, buffer, sizeof buffer);
        // Records vary in length: each is a fixed header followed by len bytes of name. A failed
        // read gives -1, and the loop is then skipped.
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // The name is padded with NULs; building the string stops at the first one, so
            // ends_with sees the real end.
            if (event->len > 0 && std::string(event->name).ends_with(suffix)) return true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return false;
}

// The save is whole when it loads as it is: no repairs, nothing set aside.
void expectWhole(const std::filesystem::path& file, int cycle) {
    // A failed ASSERT leaves only this helper, not the test that called it, which is why the kill
    // loop asks HasFailure itself.
    const auto bytes = engine::DataFolder::ReadText(file);
    ASSERT_TRUE(bytes) << file << " missing after kill " << cycle;
    ASSERT_FALSE(bytes->empty()) << file << " empty after kill " << cycle;
    const auto parsed = GDAnts::Parse(*bytes, false);
    ASSERT_TRUE(parsed.data) << file << " unusable after kill " << cycle << ": " << parsed.problem;
    EXPECT_TRUE(parsed.repairs.empty()) << file << " damaged after kill " << cycle;
    // Matches the 10000 entries the kill test puts into its save; a game begun anew in its place
    // would not have them.
    EXPECT_EQ(parsed.data->OrderSubjects.size(), 10000u) << file << " after kill " << cycle;
}

// The saves kept under the save's names (the file, backups 0 to 3), told apart by their files on the disk.
struct History {
    std::size_t saves = 0;       // different files among them all
    std::vector<ino_t> backups;  // the files of backups 1 to 3 that exist
};
History history(const std::filesystem::path& file) {
    std::set<ino_t> files;
    History kept;
    // -1 stands for the save itself, 0 and up for the backup slots. Two names for one file share
    // an inode and count once: inodes 10, 11 and 11 for the save and backups 1 and 2 give saves =
    // 2 and backups = {11, 11}. Slots that do not exist are passed over.
    for (int n = -1; n <= SaveFile::BackupCount; ++n) {
        struct stat info {};
        if (::stat((n < 0 ? file : SaveFile::Backup(file, n)).c_str(), &info) != 0) continue;
        files.insert(info.st_ino);
        // Backup 0 counts among the saves but not here, so it may share a file with another name
        // without failing the check for doubles.
        if (n >= 1) kept.backups.push_back(info.st_ino);
    }
    kept.saves = files.size();
    return kept;
}

TEST_F(SaveSafety, KilledDuringItsSavesTheGameNeverLosesTheSave) {
    // A save of some size, so that a kill can land inside its write.
    ASSERT_EQ(run().exitCode, 0);
    auto game = nlohmann::ordered_json::parse(read("GDAnts"));
    game["OrderSubjects"] = std::vector<int>(10000, 7);
    write("GDAnts", game.dump() + "\n");

    // Set up before the first launch to be killed, so no file creation goes unseen. Non-blocking,
    // so a read that finds nothing returns at once.
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, data.Path().c_str(), IN_CREATE), 0);
    // A fixed seed draws the same delays for the same course of the loop; where a kill lands still
    // depends on how the processes are scheduled.
    std::mt19937 random(20261224);
    std::size_t saves = history(data / "GDAnts").saves;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int killedInSave = 0;
    int cycles = 0;
    for (; cycles < 40 && std::chrono::steady_clock::now() < deadline; ++cycles) {
        const pid_t pid = start(data.Path());
        ASSERT_GT(pid, 0);
        // Cycles 3, 7, 11 and so on kill within 150 ms of the start. The others wait until the
        // save's temporary file appears and kill up to 3 ms later; if none appears in time, the
        // kill comes at once and is not counted.
        if (cycles % 4 == 3) {
            // Now and then at any moment of the run, the load and the boot included.
            ::usleep(std::uniform_int_distribution<useconds_t>(0, 150000)(random));
        } else if (awaitTemporary(watch, pid, std::chrono::seconds(10))) {
            ::usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
            ++killedInSave;
        }
        ::kill(pid, SIGKILL);
        // SIGKILL cannot be caught, so the game gets no chance to tidy up. The files are looked at
        // only after waitpid, when the process is gone and can write no more.
        int status = 0;
        ::waitpid(pid, &status, 0);
        expectWhole(data / "GDAnts", cycles);
        for (int n = 0; n <= SaveFile::BackupCount; ++n) {
            if (std::filesystem::exists(SaveFile::Backup(data / "GDAnts", n)))
                expectWhole(SaveFile::Backup(data / "GDAnts", n), cycles);
        }
        // A file set aside would mean that a launch had found the save of a killed one unusable.
        EXPECT_FALSE(std::filesystem::exists(data / "GDAnts.corrupt1")) << "kill " << cycles;
        // The history stays whole: no save is lost before the next one is written, and no backup slot
        // holds the same save as another.
        const auto now = history(data / "GDAnts");
        // The count may not fall from one kill to the next, except to the cap: with three backups
        // that is 4, and a fifth file held for a moment in slot 0 may go. After 2 saves at least 2
        // are expected, after 5 at least 4.
        EXPECT_GE(now.saves, std::min<std::size_t>(saves, 1 + SaveFile::BackupCount)) << "kill " << cycles;
        EXPECT_EQ(now.backups.size(), std::set<ino_t>(now.backups.begin(), now.backups.end()).size())
            << "kill " << cycles;
        saves = now.saves;
        if (HasFailure()) break;
    }
    ::close(watch);
    std::printf("%d kills, %d of them inside a save\n", cycles, killedInSave);
    // The bar follows the number of cycles, so a slow machine that reaches the deadline early can
    // still pass: 40 cycles ask for 5 kills, 6 cycles for 3.
    EXPECT_GE(killedInSave, std::min(cycles / 2, 5)) << "too few kills landed in a save to tell";

    // A clean run after all that removes what the killed writers left and saves as usual.
    const auto result = run();
    ASSERT_EQ(result.exitCode, 0) << result.output;
    for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
    expectWhole(data / "GDAnts", cycles);
}

}  // namespace
