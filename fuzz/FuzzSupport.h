#pragma once
// Shared by the fuzz targets: a quiet log and a private data folder for targets that read real files.
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/DataFolder.h"
#include "engine/Log.h"

namespace fuzz {

// The game logs every file it refuses; a fuzzer refuses millions.
inline void QuietLog() {
    static const bool quiet = [] {
        engine::Log::SetConsoleLevel(static_cast<engine::LogLevel>(static_cast<int>(engine::LogLevel::Error) + 1));
        return true;
    }();
    (void)quiet;
}

// One empty data folder for the process, the engine's data folder from the first call on, removed at
// exit. In memory where the machine offers it: the game flushes every write to the disk.
inline const std::filesystem::path& DataFolder() {
    static const std::filesystem::path folder = [] {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "tw-fuzz-XXXXXX").string();
        const char* made = ::mkdtemp(pattern.data());
        if (!made) std::abort();
        engine::DataFolder::Override(made);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(engine::DataFolder::Path(), ignored);
        });
        return std::filesystem::path(made);
    }();
    return folder;
}

// Stops the fuzzer with a crash report when a property of the game does not hold.
inline void Require(bool holds) {
    if (!holds) std::abort();
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
