#pragma once
// The app's persistent data folder and plain file access inside it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DataFolder {
public:
    // $XDG_DATA_HOME/<name>, else ~/.local/share/<name>, where the name is the application's
    // (Application::SetName), unless overridden (--data-dir, tests).
    static std::filesystem::path Path();
    static void Override(const std::filesystem::path& folder);
    static void ClearOverride();

    // The files the game keeps here stay far below this (a 30-stage save with 50,000 boxes in the load
    // dock is about 2 MB); a larger one is no file of the game's, and reading it could exhaust memory.
    static constexpr std::uintmax_t MaxFileBytes = 16u << 20;
    static bool Oversized(const std::filesystem::path& file);

    // Whole file as bytes; nullopt when the file is missing or unreadable.
    static std::optional<std::string> ReadText(const std::filesystem::path& file);
    // Writes a temporary file "<name>.tmp<pid>" beside the file, flushes it to the disk, renames it over
    // the file and flushes the folder, so neither a crash nor a power cut mid-write leaves anything but
    // the previous file or the new one, whole. Creates missing folders. Returns false (and logs) on failure.
    // beforeReplace runs once the new text is on the disk, just before it replaces the file.
    static bool WriteTextAtomic(const std::filesystem::path& file, const std::string& text,
                                const std::function<void()>& beforeReplace = {});
    // A text made piece by piece: write hands each piece to put as soon as it is made (put says false
    // once the file cannot take it) and says whether it made the whole text. The same write as above, for
    // a text too long to be held whole for the moment of its write.
    using Put = std::function<bool(std::string_view piece)>;
    using Pieces = std::function<bool(const Put& put)>;
    static bool WriteAtomic(const std::filesystem::path& file, const Pieces& write,
                            const std::function<void()>& beforeReplace = {});
    // The second half of such a write, for a temporary file already written and flushed by someone else
    // (a download): renames it over the file and flushes the folder. On failure removes the temporary
    // and returns false (logged).
    static bool MoveIntoPlace(const std::filesystem::path& temporary, const std::filesystem::path& file);

    // Removes the temporary files that writes of processes no longer running left behind in folder (the
    // data folder when empty). Once at start.
    static void RemoveStaleTemporaries(const std::filesystem::path& folder = {});

    // The name of this process's temporary file for file.
    static std::filesystem::path TemporaryFor(const std::filesystem::path& file);
};

}  // namespace engine
