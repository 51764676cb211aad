#pragma once
// The files a session starts from, as a replay keeps them: the data folder's ("data/...") and the game's
// data files ("assets/..."), and putting them back for a replay.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/replay/ReplayFile.h"

namespace app {

using FileList = std::vector<std::pair<std::string, std::string>>;

// Every regular file under folder, named prefix + its relative path; the files and folders in `skip` are
// left out (the data folder's lock, the replays).
FileList SnapshotFolder(const std::filesystem::path& folder, const std::string& prefix,
                        const std::vector<std::filesystem::path>& skip);

// The replay's files that start with prefix, written under folder; false (with the reason) on the first
// file that cannot be written.
bool PutBack(const engine::ReplayFile& replay, const std::string& prefix, const std::filesystem::path& folder,
             std::string& problem);

// The whole file, or nullopt when it cannot be read or is larger than a replay can be.
std::optional<std::string> ReadWhole(const std::filesystem::path& file);

// A new, empty folder in the system's temporary folder, named after what it holds.
std::optional<std::filesystem::path> MakeTemporaryFolder(const std::string& name);

// An empty folder or none at all: what a replay may put its data folder in.
bool IsEmptyOrAbsent(const std::filesystem::path& folder);

// Writes bytes to file through a temporary file beside it, renamed into place.
bool WriteWhole(const std::filesystem::path& file, const std::string& bytes);

}  // namespace app
