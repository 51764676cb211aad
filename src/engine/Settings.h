#pragma once
// Persistent key-value settings (the engine's "player prefs"), kept as a JSON file in the data folder.
// Values are read from the file on first use and written by Save() and at quit. A file that is not a JSON
// object (or is nested too deep to be one the game wrote) is kept as "settings.json.corrupt" and logged,
// and the settings start empty. A value of another type or out of the asked type's range reads as the
// fallback.
#include <string>

namespace engine {

class Settings {
public:
    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0.0f);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // False (and logged) when the file could not be written.
    static bool Save();

    // Forgets the in-memory copy so that the next access reads the file again (tests, --data-dir).
    static void Unload();
    static constexpr const char* FileName = "settings.json";
};

}  // namespace engine
