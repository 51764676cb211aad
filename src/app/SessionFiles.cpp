/*
 * Moves a session's files between disk and the name-and-bytes pairs a replay holds. SnapshotFolder
 * walks a folder and loads its files through ReadWhole, and PutBack writes such pairs out again
 * under another folder. The remaining functions prepare a place for a replay and write a single
 * file whole. Filesystem calls take an error_code, so most failures come back as an empty or false
 * result.
 */
#include "app/SessionFiles.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace app {

FileList SnapshotFolder(const std::filesystem::path& folder, const std::string& prefix,
                        const std::vector<std::filesystem::path>& skip) {
    FileList files;
    std::error_code ec;
    std::vector<std::filesystem::path> skipped;
    // Skipped paths are made canonical so that they compare equal to the files found, however the
    // caller spelled them. weakly_canonical also accepts paths that do not exist yet.
    for (const auto& path : skip) skipped.push_back(std::filesystem::weakly_canonical(path, ec));
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        const auto canonical = std::filesystem::weakly_canonical(it->path(), ec);
        const auto within = [&canonical](const std::filesystem::path& outer) {
            // Compares whole path components: skipping /d/rep covers /d/rep itself and /d/rep/a,
            // but not /d/replays.
            return std::mismatch(outer.begin(), outer.end(), canonical.begin(), canonical.end()).first == outer.end();
        };
        if (std::any_of(skipped.begin(), skipped.end(), within)) continue;
        const std::string relative = std::filesystem::relative(it->path(), folder, ec).generic_string();
        if (ec || !engine::ReplayFile::IsSafePath(relative)) continue;
        if (auto bytes = ReadWhole(it->path())) files.emplace_back(prefix + relative, std::move(*bytes));
    }
    // Directory iteration has no set order, so sorting gives the same list for the same files.
    std::sort(files.begin(), files.end());
    return files;
}

// The prefix must end in its slash: with "data/", "data/a/b" goes to a/b under folder, whereas
// "data" would leave "/a/b", an absolute path that replaces folder when joined. Files written
// before a failure stay.
bool PutBack(const engine::ReplayFile& replay, const std::string& prefix, const std::filesystem::path& folder,
             std::string& problem) {
    for (const auto& [name, bytes] : replay.files) {
        if (!name.starts_with(prefix)) continue;
        const auto path = folder / name.substr(prefix.size());
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            problem = path.string() + " cannot be written";
            return false;
        }
    }
    return true;
}

std::optional<std::string> ReadWhole(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > engine::ReplayFile::kMaxPayloadBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<std::filesystem::path> MakeTemporaryFolder(const std::string& name) {
    std::error_code ec;
    // mkdtemp replaces the six X characters in place, so pattern then holds the real folder's
    // name.
    std::string pattern = (std::filesystem::temp_directory_path(ec) / (name + "-XXXXXX")).string();
    if (ec || !::mkdtemp(pattern.data())) return std::nullopt;
    return std::filesystem::path(pattern);
}

bool IsEmptyOrAbsent(const std::filesystem::path& folder) {
    std::error_code ec;
    // exists also returns false when the check itself fails; only a clean "not there" counts as
    // absent.
    if (!std::filesystem::exists(folder, ec)) return !ec;
    return std::filesystem::is_directory(folder, ec) && std::filesystem::is_empty(folder, ec);
}

bool WriteWhole(const std::filesystem::path& file, const std::string& bytes) {
    // Being beside the target keeps the rename within one filesystem, and the process id keeps two
    // processes' temporary files apart.
    const auto temporary = std::filesystem::path(file.string() + ".tmp" + std::to_string(::getpid()));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            std::error_code ec;
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    return !ec;
}

}  // namespace app
