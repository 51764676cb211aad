#pragma once
// The file side of a saved game: one JSON document plus a line terminator, optionally enciphered with
// the settings of CipherSettings. Writes are atomic, so a crash mid-save leaves the previous file whole.
// A file that cannot be used is never overwritten silently: it is moved to "<name>.corrupt" beside it
// (replacing an older one) and an error is logged, and the game goes on from its defaults.
#include <filesystem>
#include <optional>
#include <string_view>

#include "core/SaveJson.h"

namespace SaveFile {

// The file's JSON object; nullopt when there is none to take: no file, an empty file, or a file that
// could not be deciphered or parsed as an object (which is set aside first).
std::optional<SaveJson::Json> Read(const std::filesystem::path& file, bool useEncryption);

// False (and logged) when the file could not be written.
bool Write(const std::filesystem::path& file, const SaveJson::Json& document, bool useEncryption);

// Moves an unusable file to "<name>.corrupt" and logs why.
void SetAside(const std::filesystem::path& file, std::string_view reason);

}  // namespace SaveFile
