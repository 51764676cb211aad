#include "engine/DataFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Statics.h"

namespace engine {
namespace {

std::optional<std::filesystem::path>& overridden() {
    static Static<std::optional<std::filesystem::path>> folder(StaticScope::Process, "DataFolder");
    return *folder;
}

}  // namespace

std::filesystem::path DataFolder::Path() {
    if (overridden()) return *overridden();
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / Application::FolderName();
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / Application::FolderName();
    }
    return std::filesystem::current_path() / (Application::FolderName() + "-data");
}

void DataFolder::Override(const std::filesystem::path& folder) { overridden() = folder; }
void DataFolder::ClearOverride() { overridden().reset(); }

std::optional<std::string> DataFolder::ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return content.str();
}

bool DataFolder::WriteTextAtomic(const std::filesystem::path& file, const std::string& text) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const auto temp = std::filesystem::path(file.string() + ".tmp" + std::to_string(::getpid()));
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (!out) {
            Log::Error("DataFolder>> could not write " + temp.string());
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        Log::Error("DataFolder>> could not replace " + file.string() + ": " + ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
