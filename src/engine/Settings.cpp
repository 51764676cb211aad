/*
 * Loads the settings file into one JSON object on first access and serves the typed getters and
 * setters from that copy. Setters and deletes change memory only, and Save writes the whole object
 * out. Unload drops the copy together with changes not yet saved.
 */
#include "engine/Settings.h"

#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/DataFolder.h"
#include "engine/JsonInput.h"
#include "engine/Log.h"
#include "engine/Static.h"

namespace engine {
namespace {

struct Store {
    bool loaded = false;
    nlohmann::json values = nlohmann::json::object();
};

std::filesystem::path settingsFile() { return DataFolder::Path() / Settings::FileName; }

// A file that is not a settings object is kept aside before the next save can overwrite it.
void setAside(const std::filesystem::path& file, const std::string& why) {
    auto corrupt = file;
    corrupt += ".corrupt";
    std::error_code ec;
    // With an error code a failed rename does not throw; it only changes what is logged.
    std::filesystem::rename(file, corrupt, ec);
    Log::Error("Settings>> " + file.string() + " is unusable (" + why + ")" +
               (ec ? "; it could not be kept aside: " + ec.message() : "; kept as " + corrupt.string()) +
               ", starting with empty settings");
}

Store& held() {
    static Static<Store> stored(StaticScope::Process, "Settings");
    return *stored;
}

Store& store() {
    Store& s = held();
    if (!s.loaded) {
        // Set before the file is read, so a missing or unusable file is tried once and not again
        // at every access.
        s.loaded = true;
        s.values = nlohmann::json::object();
        const auto file = settingsFile();
        if (DataFolder::Oversized(file)) {
            setAside(file, "it is larger than " + std::to_string(DataFolder::MaxFileBytes >> 20) + " MiB");
        } else if (auto text = DataFolder::ReadText(file)) {
            std::string why;
            auto parsed = ParseJson(*text, why);
            if (parsed && parsed->is_object()) {
                s.values = std::move(*parsed);
            } else {
                setAside(file, parsed ? "it is not a JSON object" : why);
            }
        }
    }
    return s;
}

// The pointer leads into the stored object, so it must not be kept across a delete or an Unload.
const nlohmann::json* find(const std::string& key) {
    const auto& values = store().values;
    const auto it = values.find(key);
    return it == values.end() ? nullptr : &*it;
}

}  // namespace

bool Settings::HasKey(const std::string& key) { return store().values.contains(key); }

int Settings::GetInt(const std::string& key, int fallback) {
    const auto* value = find(key);
    if (!value || !value->is_number_integer()) return fallback;
    // Unsigned values are read as such: 18446744073709551615 taken as a signed 64-bit number would
    // become -1 and pass the range check.
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        return std::in_range<int>(number) ? static_cast<int>(number) : fallback;
    }
    const auto number = value->get<std::int64_t>();
    return std::in_range<int>(number) ? static_cast<int>(number) : fallback;
}

float Settings::GetFloat(const std::string& key, float fallback) {
    const auto* value = find(key);
    // Integers count as numbers here, so a stored 3 reads as 3.0f, while GetInt turns a stored 3.0
    // down.
    if (!value || !value->is_number()) return fallback;
    const double number = value->get<double>();
    // Beyond the float range the conversion is undefined.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) return fallback;
    return static_cast<float>(number);
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
    const auto* value = find(key);
    return value && value->is_string() ? value->get<std::string>() : fallback;
}

void Settings::SetInt(const std::string& key, int value) { store().values[key] = value; }
// The float is widened to double, which casts back to the same float. NaN and infinity are dumped
// as null, and reading them gives the fallback.
void Settings::SetFloat(const std::string& key, float value) { store().values[key] = value; }
void Settings::SetString(const std::string& key, const std::string& value) { store().values[key] = value; }
void Settings::DeleteKey(const std::string& key) { store().values.erase(key); }
void Settings::DeleteAll() { store().values = nlohmann::json::object(); }

bool Settings::Save() {
    // The replace handler puts U+FFFD in place of invalid UTF-8, where the default one would
    // throw.
    return DataFolder::WriteTextAtomic(
        settingsFile(), store().values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

void Settings::Unload() {
    // Taken from held(), since store() would read the file just to discard it.
    auto& s = held();
    s.loaded = false;
    s.values = nlohmann::json::object();
}

}  // namespace engine
