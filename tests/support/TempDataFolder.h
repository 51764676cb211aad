#pragma once
// A fresh, empty data folder for one test, removed afterwards; the engine's data folder points at it
// while the object lives.
#include <filesystem>

namespace tw::test {

class TempDataFolder {
public:
    TempDataFolder();
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

}  // namespace tw::test
