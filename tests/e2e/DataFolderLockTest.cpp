// Two games on one data folder: the second leaves at once and touches nothing, so neither can save over
// the other's progress; a game that was killed never keeps the folder from the next one.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <map>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "support/BinaryRun.h"
#include "support/TempDataFolder.h"

namespace {

using tw::test::ReadBytes;
using tw::test::RunBinary;

class DataFolderLockRun : public ::testing::Test {
protected:
    void TearDown() override {
        if (_running > 0) {
            ::kill(_running, SIGKILL);
            ::waitpid(_running, nullptr, 0);
        }
    }

    // Nothing answers on port 1, so every run plays on the built-in A/B document.
    std::string options() const {
        return "--headless --data-dir '" + data.Path().string() + "' --ab-host http://127.0.0.1:1";
    }

    // A game without an end on the folder, returned once its game scene runs (it takes the lock before it
    // prints anything; a quit still in the boot scene would have no game to save).
    void startEndlessGame() {
        const auto output = logs / "first.out";
        _running = ::fork();
        ASSERT_GE(_running, 0);
        if (_running == 0) {
            ::freopen(output.c_str(), "w", stdout);
            ::dup2(::fileno(stdout), ::fileno(stderr));
            ::execl(TW_BINARY, TW_BINARY, "--headless", "--data-dir", data.Path().c_str(), "--ab-host",
                    "http://127.0.0.1:1", nullptr);
            ::_exit(127);
        }
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The offline bonus's first check is the game scene's.
        while (ReadBytes(output).find("Try show BonusOffline") == std::string::npos) {
            ASSERT_LT(std::chrono::steady_clock::now(), end) << "the first game never reached the game scene";
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    void pause(bool held) { ::kill(_running, held ? SIGSTOP : SIGCONT); }

    // The exit status of the endless game after sig.
    int stopEndlessGame(int sig) {
        ::kill(_running, sig);
        int status = 0;
        ::waitpid(_running, &status, 0);
        _running = -1;
        if (WIFEXITED(status)) return WEXITSTATUS(status);
        return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    }

    // Every file of the folder with its bytes.
    std::map<std::string, std::string> contents() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
            files[entry.path().filename().string()] = ReadBytes(entry.path());
        }
        return files;
    }

    tw::test::TempDataFolder data;
    tw::test::TempDataFolder logs;

private:
    pid_t _running = -1;
};

TEST_F(DataFolderLockRun, ASecondGameOnTheFolderLeavesWithStatus3AndTouchesNothing) {
    const auto first = RunBinary(options() + " --run-seconds 1");  // a save and settings to keep
    ASSERT_EQ(first.exitCode, 0) << first.output;
    startEndlessGame();
    // Held still while the second one runs, so that whatever changes in the folder is the second's doing.
    pause(true);
    const auto before = contents();
    ASSERT_TRUE(before.count("GDAnts"));

    const auto second = RunBinary(options() + " --run-seconds 1");
    EXPECT_EQ(second.exitCode, 3) << second.output;
    EXPECT_NE(second.output.find("is in use by another running game"), std::string::npos) << second.output;
    EXPECT_EQ(contents(), before) << "the second game wrote into the folder";
    pause(false);

    // Its quit save may hold the same bytes as before (the same second on the clock): with the file gone
    // from under it, the save it writes as it quits is the proof.
    std::filesystem::remove(data.Path() / "GDAnts");
    EXPECT_EQ(stopEndlessGame(SIGTERM), 0) << "the first game quits and saves as usual";
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "GDAnts"));
    const auto third = RunBinary(options() + " --run-seconds 1");
    EXPECT_EQ(third.exitCode, 0) << third.output;
}

TEST_F(DataFolderLockRun, AGameThatWasKilledNeverKeepsTheFolder) {
    startEndlessGame();
    EXPECT_EQ(stopEndlessGame(SIGKILL), 128 + SIGKILL);
    ASSERT_TRUE(std::filesystem::exists(data / "tunnelworks.lock")) << "the killed game leaves its lock file";

    const auto next = RunBinary(options() + " --run-seconds 1");
    EXPECT_EQ(next.exitCode, 0) << next.output;
}

}  // namespace
