#include "core/SaveFile.h"

#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

#include "core/CipherSettings.h"
#include "core/EncryptionString.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"

namespace SaveFile {
namespace {

// Whether two names hold the same save: one file under two names, or the same bytes.
bool sameSave(const std::filesystem::path& one, const std::filesystem::path& other) {
    std::error_code ec;
    if (std::filesystem::equivalent(one, other, ec)) return true;
    const auto size = std::filesystem::file_size(one, ec);
    if (ec || size != std::filesystem::file_size(other, ec) || ec) return false;
    return engine::DataFolder::ReadText(one) == engine::DataFolder::ReadText(other);
}

// Backup 0 joins the rolling backups as backup 1: each one before the first missing slot moves one place
// down, the oldest going when none is missing. Every step is one rename into a free slot, so a kill between
// two leaves each save under one name, and the next save finishes the move.
void shiftIntoBackups(const std::filesystem::path& file) {
    int gap = 1;
    while (gap < BackupCount && IsRegularFile(Backup(file, gap))) ++gap;
    std::error_code ec;
    for (int number = gap - 1; number >= 1; --number) {
        std::filesystem::rename(Backup(file, number), Backup(file, number + 1), ec);
    }
    std::filesystem::rename(Backup(file, 0), Backup(file, 1), ec);
}

// Before the new save replaces the file: a move that a killed save left half done is finished, and the
// file gets its second name, backup 0, unless it has it already (the killed save got that far).
void keepAsBackup(const std::filesystem::path& file, bool backUp) {
    const auto pending = Backup(file, 0);
    const bool whole = backUp && IsRegularFile(file);
    if (IsRegularFile(pending) && !(whole && sameSave(pending, file))) shiftIntoBackups(file);
    if (!whole || IsRegularFile(pending)) return;
    // A second name for the file costs nothing; where the file system has no links, a copy does.
    if (::link(file.c_str(), pending.c_str()) == 0) return;
    std::string problem;
    if (const auto bytes = ReadBytes(file, problem)) engine::DataFolder::WriteTextAtomic(pending, *bytes);
}

// The numbers of the "<name>.corrupt<n>" beside file.
std::vector<int> originals(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + ".corrupt";
    std::vector<int> numbers;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        int number = 0;
        const auto [end, error] = std::from_chars(name.data() + prefix.size(), name.data() + name.size(), number);
        if (error == std::errc{} && end == name.data() + name.size() && number > 0) numbers.push_back(number);
    }
    return numbers;
}

int newestOriginal(const std::filesystem::path& file) {
    const auto numbers = originals(file);
    return numbers.empty() ? 0 : *std::max_element(numbers.begin(), numbers.end());
}

// Only the newest KeptOriginals stay; an unnumbered "<name>.corrupt" of an older version counts as 0.
void dropOldOriginals(const std::filesystem::path& file) {
    const int newest = newestOriginal(file);
    std::error_code ec;
    for (const int number : originals(file)) {
        if (number <= newest - KeptOriginals) std::filesystem::remove(Original(file, number), ec);
    }
    if (newest >= KeptOriginals) std::filesystem::remove(file.string() + ".corrupt", ec);
}

}  // namespace

bool IsBlank(std::string_view bytes) { return bytes.find_first_not_of(" \t\r\n") == std::string_view::npos; }

bool IsRegularFile(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec));
}

std::filesystem::path Backup(const std::filesystem::path& file, int number) {
    return std::filesystem::path(file.string() + ".bak" + std::to_string(number));
}

std::filesystem::path Original(const std::filesystem::path& file, int number) {
    return std::filesystem::path(file.string() + ".corrupt" + std::to_string(number));
}

std::optional<std::string> ReadBytes(const std::filesystem::path& file, std::string& problem) {
    problem.clear();
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return std::nullopt;
    if (IsRegularFile(file) && engine::DataFolder::Oversized(file)) {
        problem = "it is larger than " + std::to_string(engine::DataFolder::MaxFileBytes >> 20) + " MiB";
        return std::nullopt;
    }
    auto bytes = engine::DataFolder::ReadText(file);
    if (!bytes) problem = IsRegularFile(file) ? "it cannot be read" : "it is not a file";
    return bytes;
}

std::optional<std::string> Decipher(const std::string& bytes, bool useEncryption, std::string& problem) {
    problem.clear();
    if (IsBlank(bytes)) return std::nullopt;
    if (!useEncryption) return bytes;
    const auto settings = CipherSettings::Current();
    auto deciphered = EncryptionString::Decrypt(bytes, settings.Password, settings.Salt);
    if (!deciphered) problem = "it does not decipher";
    return deciphered;
}

bool Write(const std::filesystem::path& file, std::string text, bool useEncryption, bool backUp) {
    std::string bytes;
    if (useEncryption) {
        const auto settings = CipherSettings::Current();
        bytes = EncryptionString::Encrypt(text, settings.Password, settings.Salt) + "\n";
    } else {
        bytes = std::move(text);
        bytes += '\n';
    }
    // The backups move only once the new save is on the disk, so a save that cannot be written (a full
    // disk) pushes none out.
    if (!engine::DataFolder::WriteTextAtomic(file, bytes, [&] { keepAsBackup(file, backUp); })) return false;
    if (IsRegularFile(Backup(file, 0))) shiftIntoBackups(file);
    return true;
}

std::filesystem::path SetAside(const std::filesystem::path& file) {
    const auto kept = Original(file, newestOriginal(file) + 1);
    std::error_code ec;
    std::filesystem::rename(file, kept, ec);
    if (ec) {
        engine::Log::Error("GameDataManager>> could not keep " + file.string() + " aside: " + ec.message());
        return {};
    }
    dropOldOriginals(file);
    return kept;
}

std::filesystem::path KeepCopyAside(const std::filesystem::path& file, const std::string& bytes) {
    const auto kept = Original(file, newestOriginal(file) + 1);
    if (!engine::DataFolder::WriteTextAtomic(kept, bytes)) return {};
    dropOldOriginals(file);
    return kept;
}

}  // namespace SaveFile
