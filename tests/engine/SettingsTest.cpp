/*
 * Checks the stored settings and the data folder they are kept in. Settings hold their values in
 * memory for the whole process, so the tests call Unload to make the next access read the file
 * again, which stands for a restart. Most tests work in a temporary data folder; the one on the
 * folder's path changes environment variables instead and puts them back. The last two write files
 * directly and check that a write either replaces the whole file or leaves it alone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/Settings.h"
#include "engine/Statics.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

using engine::Settings;

TEST(Settings, ValuesSurviveARestartThroughTheDataFolder) {
    tw::test::TempDataFolder data;
    Settings::SetInt("plexa_gdpr_agreement", 1);
    Settings::SetFloat("volume", 0.25f);
    Settings::SetString("name", "ant");
    Settings::Save();
    Settings::Unload();

    EXPECT_EQ(Settings::GetInt("plexa_gdpr_agreement"), 1);
    EXPECT_FLOAT_EQ(Settings::GetFloat("volume"), 0.25f);
    EXPECT_EQ(Settings::GetString("name"), "ant");
    EXPECT_EQ(Settings::GetInt("name", 7), 7) << "a value of another type reads as the fallback";
    Settings::DeleteKey("name");
    EXPECT_FALSE(Settings::HasKey("name"));
    Settings::DeleteAll();
    EXPECT_FALSE(Settings::HasKey("volume"));
}

TEST(Settings, AFileThatIsNotSettingsIsKeptAsideAndTheSettingsStartEmpty) {
    struct Case {
        const char* what;
        std::string content;
        const char* logged;
    };
    // Each case breaks a different rule: the syntax, the type of the outermost value, and the
    // depth, where 100000 brackets far exceed the limit of 64.
    const Case cases[] = {
        {"not JSON", "{not json", "it is not JSON"},
        {"not an object", "[1, 2]", "it is not a JSON object"},
        {"nested too deep", "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
         "it is nested deeper than 64 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tw::test::TempDataFolder data;
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement, before the settings read it.
        std::ofstream(data / Settings::FileName, std::ios::binary) << c.content;
        Settings::Unload();
        // Capturing starts before HasKey, because that first access loads the file and logs the
        // error.
        LogCapture log;
        EXPECT_FALSE(Settings::HasKey("anything"));
        const auto errors = log.Lines(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.logged), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("settings.json.corrupt"), std::string::npos) << errors[0];
        EXPECT_EQ(engine::DataFolder::ReadText(data / "settings.json.corrupt"), c.content);

        Settings::SetInt("a", 2);
        ASSERT_TRUE(Settings::Save());
        Settings::Unload();
        EXPECT_EQ(Settings::GetInt("a"), 2);
        EXPECT_EQ(engine::DataFolder::ReadText(data / "settings.json.corrupt"), c.content) << "the save left it alone";
        // Drops the values before this case's folder goes away, so the next case starts from its
        // own file.
        Settings::Unload();
    }
}

TEST(Settings, ValuesOutOfTheAskedRangeReadAsTheFallback) {
    tw::test::TempDataFolder data;
    // 99999999999 is above the largest int, 2147483647, and 1e39 is above the largest float, about
    // 3.4e38; the other two fit.
    std::ofstream(data / Settings::FileName) << R"({"big": 99999999999, "huge": 1e39, "negative": -5, "half": 0.5})";
    Settings::Unload();
    EXPECT_EQ(Settings::GetInt("big", 7), 7);
    EXPECT_EQ(Settings::GetFloat("huge", 0.25f), 0.25f);
    EXPECT_EQ(Settings::GetInt("negative"), -5);
    EXPECT_EQ(Settings::GetFloat("half"), 0.5f);
    Settings::Unload();
}

TEST(Settings, ASaveThatCannotBeWrittenSaysSo) {
    tw::test::TempDataFolder data;
    // A directory in the place of the settings file makes the write fail, since a file cannot
    // replace it.
    std::filesystem::create_directory(data / Settings::FileName);
    Settings::Unload();
    Settings::SetInt("a", 1);
    EXPECT_FALSE(Settings::Save());
    // The value that could not be saved is still in memory and would otherwise reach the next
    // test.
    Settings::Unload();
}

TEST(DataFolder, FollowsTheDesktopConventionUnlessOverridden) {
    engine::DataFolder::ClearOverride();
    engine::Application::SetName("Some Game", "somegame");  // the folder is named by the application
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    // Copied because the pointer from getenv may no longer be valid once setenv changes the
    // variable.
    const std::string restore = savedXdg ? savedXdg : "";
    ::setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(engine::DataFolder::Path(), std::filesystem::path("/tmp/xdg-test/somegame"));
    ::unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (home) {
        EXPECT_EQ(engine::DataFolder::Path(), std::filesystem::path(home) / ".local/share/somegame");
    }
    // An override is taken as the whole path: the application's folder name is not added to it.
    engine::DataFolder::Override("/tmp/elsewhere");
    EXPECT_EQ(engine::DataFolder::Path(), std::filesystem::path("/tmp/elsewhere"));
    engine::DataFolder::ClearOverride();
    if (savedXdg) ::setenv("XDG_DATA_HOME", restore.c_str(), 1);
    engine::Statics::ResetProcess();
}

TEST(DataFolder, AtomicWriteReplacesWholeAndLeavesNoTemporaryFiles) {
    tw::test::TempDataFolder data;
    // The \"nested\" folder has not been made here, so the first write has to create it.
    const auto file = data / "nested" / "GDAnts";
    ASSERT_TRUE(engine::DataFolder::WriteTextAtomic(file, "first\n"));
    ASSERT_TRUE(engine::DataFolder::WriteTextAtomic(file, "second\n"));
    EXPECT_EQ(engine::DataFolder::ReadText(file), "second\n");
    // A single entry shows that the second write replaced the first and that no temporary stayed
    // behind.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(file.parent_path())) ++entries;
    EXPECT_EQ(entries, 1);
    // Nothing can be created under /proc, and the failure must come back as false.
    EXPECT_FALSE(engine::DataFolder::WriteTextAtomic("/proc/no-such-place/file", "x"));
}

TEST(DataFolder, ATextWrittenInPiecesIsWholeOrNotWrittenAtAll) {
    tw::test::TempDataFolder data;
    const auto file = data / "GDAnts";
    const auto pieces = [](bool madeWhole) {
        // Stops at the first piece that is refused. With madeWhole false both pieces are put
        // before the failure is reported, so there is written text to throw away.
        return [madeWhole](const engine::DataFolder::Put& put) { return put("one,") && put("two,") && madeWhole; };
    };
    ASSERT_TRUE(engine::DataFolder::WriteAtomic(file, pieces(true)));
    EXPECT_EQ(engine::DataFolder::ReadText(file), "one,two,");

    // A text that could not be made whole leaves the file as it was, and no temporary beside it.
    ASSERT_TRUE(engine::DataFolder::WriteTextAtomic(file, "before\n"));
    EXPECT_FALSE(engine::DataFolder::WriteAtomic(file, pieces(false)));
    EXPECT_EQ(engine::DataFolder::ReadText(file), "before\n");
    EXPECT_FALSE(std::filesystem::exists(engine::DataFolder::TemporaryFor(file)));
}

}  // namespace
