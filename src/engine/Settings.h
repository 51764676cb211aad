#pragma once
// Persistent key-value settings (the engine's "player prefs"), kept as a JSON file in the data folder.
// Values are read from the file on first use and written by Save() and at quit.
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
    static void Save();

    // Forgets the in-memory copy so that the next access reads the file again (tests, --data-dir).
    static void Unload();
    static constexpr const char* FileName = "settings.json";
};

}  // namespace engine
