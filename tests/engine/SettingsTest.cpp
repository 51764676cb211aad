#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/Settings.h"
#include "engine/Statics.h"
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

TEST(Settings, UnreadableFileStartsEmpty) {
    tw::test::TempDataFolder data;
    std::ofstream(data / Settings::FileName) << "{not json";
    Settings::Unload();
    EXPECT_FALSE(Settings::HasKey("anything"));
    Settings::SetInt("a", 2);
    Settings::Save();
    Settings::Unload();
    EXPECT_EQ(Settings::GetInt("a"), 2);
}

TEST(DataFolder, FollowsTheDesktopConventionUnlessOverridden) {
    engine::DataFolder::ClearOverride();
    engine::Application::SetName("Some Game", "somegame");  // the folder is named by the application
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const std::string restore = savedXdg ? savedXdg : "";
    ::setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(engine::DataFolder::Path(), std::filesystem::path("/tmp/xdg-test/somegame"));
    ::unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (home) {
        EXPECT_EQ(engine::DataFolder::Path(), std::filesystem::path(home) / ".local/share/somegame");
    }
    engine::DataFolder::Override("/tmp/elsewhere");
    EXPECT_EQ(engine::DataFolder::Path(), std::filesystem::path("/tmp/elsewhere"));
    engine::DataFolder::ClearOverride();
    if (savedXdg) ::setenv("XDG_DATA_HOME", restore.c_str(), 1);
    engine::Statics::ResetProcess();
}

TEST(DataFolder, AtomicWriteReplacesWholeAndLeavesNoTemporaryFiles) {
    tw::test::TempDataFolder data;
    const auto file = data / "nested" / "GDAnts";
    ASSERT_TRUE(engine::DataFolder::WriteTextAtomic(file, "first\n"));
    ASSERT_TRUE(engine::DataFolder::WriteTextAtomic(file, "second\n"));
    EXPECT_EQ(engine::DataFolder::ReadText(file), "second\n");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(file.parent_path())) ++entries;
    EXPECT_EQ(entries, 1);
    EXPECT_FALSE(engine::DataFolder::WriteTextAtomic("/proc/no-such-place/file", "x"));
}

}  // namespace
