/*
 * Makes a directory of its own under the system's temporary path, points the engine's data folder
 * at it, and unloads the settings at both ends.
 */
#include "support/TempDataFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/DataFolder.h"
#include "engine/Settings.h"

namespace tw::test {

TempDataFolder::TempDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tw-test-XXXXXX").string();
    // mkdtemp fills in the six X's in place, so it needs a writable string.
    _path = ::mkdtemp(pattern.data());
    engine::DataFolder::Override(_path);
    engine::Settings::Unload();
}

TempDataFolder::~TempDataFolder() {
    engine::Settings::Unload();
    engine::DataFolder::ClearOverride();
    // With an error code, a failed removal does not throw from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace tw::test
