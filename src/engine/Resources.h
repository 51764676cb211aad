#pragma once
// The game's bundled data files (the assets folder): the balance asset, built-in documents, deployment
// settings. The binary is told where the folder is; tests use the source tree's.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class Resources {
public:
    static void SetFolder(const std::filesystem::path& folder);
    static const std::filesystem::path& Folder();
    // The text of a bundled file, or nullopt when it is missing.
    static std::optional<std::string> ReadText(const std::string& name);
};

}  // namespace engine
