#pragma once
// The file side of a saved game: one JSON document plus a line terminator, optionally enciphered with
// the settings of CipherSettings.
//
// Writes are crash-safe (DataFolder::WriteTextAtomic) and keep the last saves as rolling backups: once the
// new save is on the disk, the file it replaces gets a second name, "<name>.bak0", the new save takes the
// file's name, and then "<name>.bak2" becomes "<name>.bak3", ".bak1" ".bak2" and ".bak0" ".bak1". A kill at
// any point leaves every save under one name at least, and the next save finishes the move. A file that cannot be used as it is never overwritten unseen: it is kept
// as "<name>.corrupt<n>" beside it, numbered from 1 up, the newest KeptOriginals of them kept, and an
// error naming it is logged.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace SaveFile {

inline constexpr int BackupCount = 3;
inline constexpr int KeptOriginals = 5;

// "<name>.bak<number>", number 1 (newest) to BackupCount; 0 while a save moves into the backups.
std::filesystem::path Backup(const std::filesystem::path& file, int number);

// The file's bytes. nullopt with an empty problem when there is no file; nullopt with the reason when
// there is one that cannot be read (a folder in its place, no permission, larger than any save).
std::optional<std::string> ReadBytes(const std::filesystem::path& file, std::string& problem);

// Whether bytes hold nothing but white space: as good as no file.
bool IsBlank(std::string_view bytes);

// The clear text of a file's bytes. nullopt with an empty problem for a blank file (as good as none),
// nullopt with the reason when the bytes do not decipher.
std::optional<std::string> Decipher(const std::string& bytes, bool useEncryption, std::string& problem);

// False (and logged) when the file could not be written; the previous file is then as it was. The file
// it replaces becomes a backup only when backUp is set (it holds a whole game).
// text is the save's JSON text, without its line terminator; a plain save writes it in place.
bool Write(const std::filesystem::path& file, std::string text, bool useEncryption, bool backUp);

// Whether file is a file of its own (not a folder or a link), which an unusable save may be moved from.
bool IsRegularFile(const std::filesystem::path& file);

// Moves an unusable file to the next "<name>.corrupt<n>" and returns that name; empty (logged) when it
// could not be moved.
std::filesystem::path SetAside(const std::filesystem::path& file);
// Copies a file that was taken in only after repairs to the next "<name>.corrupt<n>", byte for byte, and
// returns that name; empty when it could not be written.
std::filesystem::path KeepCopyAside(const std::filesystem::path& file, const std::string& bytes);
// "<name>.corrupt<number>".
std::filesystem::path Original(const std::filesystem::path& file, int number);

}  // namespace SaveFile
