/*
 * Finds bundled files by joining names onto one shared folder path, "assets" until SetFolder
 * replaces it.
 */
#include "engine/Resources.h"

#include "engine/DataFolder.h"
#include "engine/Static.h"

namespace engine {
namespace {

std::filesystem::path& folder() {
    static Static<std::filesystem::path> path(StaticScope::Process, "Resources", "assets");
    return *path;
}

}  // namespace

void Resources::SetFolder(const std::filesystem::path& path) { folder() = path; }
// The reference is to the shared path itself, so a later SetFolder changes it.
const std::filesystem::path& Resources::Folder() { return folder(); }
std::optional<std::string> Resources::ReadText(const std::string& name) {
    return DataFolder::ReadText(folder() / name);
}

}  // namespace engine
