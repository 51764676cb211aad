#include "engine/Settings.h"

#include <nlohmann/json.hpp>

#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Statics.h"

namespace engine {
namespace {

struct Store {
    bool loaded = false;
    nlohmann::json values = nlohmann::json::object();
};

Store& store() {
    static Static<Store> stored(StaticScope::Process, "Settings");
    Store& s = *stored;
    if (!s.loaded) {
        s.loaded = true;
        s.values = nlohmann::json::object();
        if (auto text = DataFolder::ReadText(DataFolder::Path() / Settings::FileName)) {
            auto parsed = nlohmann::json::parse(*text, nullptr, false);
            if (parsed.is_object()) {
                s.values = std::move(parsed);
            } else {
                Log::Error("Settings>> settings file is unreadable; starting with empty settings");
            }
        }
    }
    return s;
}

template <typename T>
T read(const std::string& key, const T& fallback, bool (nlohmann::json::*is)() const noexcept) {
    const auto& values = store().values;
    auto it = values.find(key);
    if (it == values.end() || !((*it).*is)()) return fallback;
    return it->template get<T>();
}

}  // namespace

bool Settings::HasKey(const std::string& key) { return store().values.contains(key); }
int Settings::GetInt(const std::string& key, int fallback) {
    return read<int>(key, fallback, &nlohmann::json::is_number_integer);
}
float Settings::GetFloat(const std::string& key, float fallback) {
    return read<float>(key, fallback, &nlohmann::json::is_number);
}
std::string Settings::GetString(const std::string& key, const std::string& fallback) {
    return read<std::string>(key, fallback, &nlohmann::json::is_string);
}
void Settings::SetInt(const std::string& key, int value) { store().values[key] = value; }
void Settings::SetFloat(const std::string& key, float value) { store().values[key] = value; }
void Settings::SetString(const std::string& key, const std::string& value) { store().values[key] = value; }
void Settings::DeleteKey(const std::string& key) { store().values.erase(key); }
void Settings::DeleteAll() { store().values = nlohmann::json::object(); }

void Settings::Save() {
    DataFolder::WriteTextAtomic(DataFolder::Path() / FileName, store().values.dump(2) + "\n");
}

void Settings::Unload() {
    auto& s = store();
    s.loaded = false;
    s.values = nlohmann::json::object();
}

}  // namespace engine
