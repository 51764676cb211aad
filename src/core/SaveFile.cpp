#include "core/SaveFile.h"

#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string>
#include <system_error>

#include "core/CipherSettings.h"
#include "core/EncryptionString.h"
#include "core/SaveSalvage.h"
#include "engine/DataFolder.h"
#include "engine/JsonInput.h"
#include "engine/Log.h"

namespace SaveFile {
namespace {

bool isBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// The file about to be replaced becomes backup 1, the older backups move one place down and the oldest
// goes. Every step leaves the file itself in place, so a crash anywhere here loses no save; the worst is a
// backup missing or twice the same.
void rotateBackups(const std::filesystem::path& file) {
    if (!IsRegularFile(file)) return;
    std::error_code ec;
    for (int number = BackupCount - 1; number >= 1; --number) {
        if (IsRegularFile(Backup(file, number)))
            std::filesystem::rename(Backup(file, number), Backup(file, number + 1), ec);
    }
    const auto newest = Backup(file, 1);
    std::filesystem::remove(newest, ec);
    // A second name for the file costs nothing; where the file system has no links, a copy does.
    if (::link(file.c_str(), newest.c_str()) == 0) return;
    std::string problem;
    if (const auto bytes = ReadBytes(file, problem)) engine::DataFolder::WriteTextAtomic(newest, *bytes);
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

std::optional<SaveJson::Json> Decode(const std::string& bytes, bool useEncryption, std::string& problem,
                                     std::vector<std::string>& repairs) {
    problem.clear();
    if (isBlank(bytes)) return std::nullopt;
    std::string clear = bytes;
    if (useEncryption) {
        const auto settings = CipherSettings::Current();
        auto deciphered = EncryptionString::Decrypt(bytes, settings.Password, settings.Salt);
        if (!deciphered) {
            problem = "it does not decipher";
            return std::nullopt;
        }
        clear = std::move(*deciphered);
    }
    auto document = engine::ParseJson<SaveJson::Json>(clear, problem);
    if (!document && engine::JsonNestingWithin(clear)) {
        std::vector<std::string> mending;
        if (const auto mended = SaveSalvage::Mend(clear, mending)) {
            std::string still;
            document = engine::ParseJson<SaveJson::Json>(*mended, still);
            if (document) {
                problem.clear();
                repairs.insert(repairs.end(), mending.begin(), mending.end());
            }
        }
    }
    if (document && !document->is_object()) {
        problem = "it is not a JSON object";
        document.reset();
    }
    return document;
}

bool Write(const std::filesystem::path& file, const SaveJson::Json& document, bool useEncryption, bool backUp) {
    std::string text = SaveJson::Dump(document);
    if (useEncryption) {
        const auto settings = CipherSettings::Current();
        text = EncryptionString::Encrypt(text, settings.Password, settings.Salt);
    }
    if (backUp) rotateBackups(file);
    return engine::DataFolder::WriteTextAtomic(file, text + "\n");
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
