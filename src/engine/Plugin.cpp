#include "engine/Plugin.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

#ifndef TW_PLUGIN_DIR
#define TW_PLUGIN_DIR "."
#endif

namespace engine {
namespace {

std::vector<std::filesystem::path> places(const std::string& file) {
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) found.push_back(executable.parent_path() / file);
    found.push_back(std::filesystem::path(TW_PLUGIN_DIR) / file);
    return found;
}

}  // namespace

void* Plugin::Entry(const std::string& file, const char* symbol, std::string& error) {
    const auto candidates = places(file);
    for (const auto& path : candidates) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) continue;
        // Every symbol bound now: a library that does not fit the binary fails here, with its reason,
        // rather than at the first call of a missing function.
        void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            error = dlerror();
            return nullptr;
        }
        if (void* entry = dlsym(library, symbol)) return entry;
        error = path.string() + " has no entry point " + symbol;
        return nullptr;
    }
    error = file + " is missing (looked for it in " + candidates.front().parent_path().string() + ")";
    return nullptr;
}

}  // namespace engine
