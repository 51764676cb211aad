#pragma once
// The file side of a saved game: one JSON document plus a line terminator, optionally enciphered with
// the settings of CipherSettings.
//
// Writes are crash-safe (DataFolder::WriteTextAtomic) and keep the last saves as rolling backups: before
// "<name>" is replaced, "<name>.bak2" becomes "<name>.bak3", ".bak1" becomes ".bak2" and the file about to
// be replaced becomes ".bak1". A file that cannot be used as it is never overwritten unseen: it is kept
// as "<name>.corrupt" beside it (replacing an older one) and an error is logged.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SaveJson.h"

namespace SaveFile {

inline constexpr int BackupCount = 3;

// "<name>.bak<number>", number 1 (newest) to BackupCount.
std::filesystem::path Backup(const std::filesystem::path& file, int number);

// The file's bytes. nullopt with an empty problem when there is no file; nullopt with the reason when
// there is one that cannot be read (a folder in its place, no permission).
std::optional<std::string> ReadBytes(const std::filesystem::path& file, std::string& problem);

// The JSON object a file's bytes hold. nullopt with an empty problem for a blank file (as good as none),
// nullopt with the reason when the bytes do not decipher, are nested too deep, are not JSON or not an
// object. Text that is JSON but for damaged bytes or numbers is mended first (SaveSalvage), one line per
// repair added to repairs.
std::optional<SaveJson::Json> Decode(const std::string& bytes, bool useEncryption, std::string& problem,
                                     std::vector<std::string>& repairs);

// False (and logged) when the file could not be written; the previous file is then as it was.
bool Write(const std::filesystem::path& file, const SaveJson::Json& document, bool useEncryption);

// Moves an unusable file to "<name>.corrupt". False (logged) when it could not be moved.
bool SetAside(const std::filesystem::path& file);
// Copies a file that was taken in only after repairs to "<name>.corrupt", byte for byte.
bool KeepCopyAside(const std::filesystem::path& file, const std::string& bytes);
std::filesystem::path CorruptName(const std::filesystem::path& file);

}  // namespace SaveFile
