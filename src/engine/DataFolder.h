#pragma once
// The app's persistent data folder and plain file access inside it.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class DataFolder {
public:
    // $XDG_DATA_HOME/<name>, else ~/.local/share/<name>, where the name is the application's
    // (Application::SetName), unless overridden (--data-dir, tests).
    static std::filesystem::path Path();
    static void Override(const std::filesystem::path& folder);
    static void ClearOverride();

    // Whole file as bytes; nullopt when the file is missing or unreadable.
    static std::optional<std::string> ReadText(const std::filesystem::path& file);
    // Writes through a temporary file in the same folder and a rename, so a crash mid-write leaves the
    // previous file whole. Creates missing folders. Returns false (and logs) on failure.
    static bool WriteTextAtomic(const std::filesystem::path& file, const std::string& text);
};

}  // namespace engine
