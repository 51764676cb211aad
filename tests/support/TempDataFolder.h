#pragma once
// A fresh, empty data folder for one test, removed afterwards; the engine's data folder points at it
// while the object lives.
#include <filesystem>
#include <string>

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

// The file's bytes as they stand (empty when it cannot be read), and a file written byte for byte.
std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

}  // namespace tw::test
