#include "support/TempDataFolder.h"

#include <cstdlib>
#include <string>

#include "engine/DataFolder.h"
#include "engine/Settings.h"

namespace tw::test {

TempDataFolder::TempDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tw-test-XXXXXX").string();
    _path = ::mkdtemp(pattern.data());
    engine::DataFolder::Override(_path);
    engine::Settings::Unload();
}

TempDataFolder::~TempDataFolder() {
    engine::Settings::Unload();
    engine::DataFolder::ClearOverride();
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

}  // namespace tw::test
