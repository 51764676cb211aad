#pragma once
// Owns the one in-memory instance of a saved-game root T and moves it to and from T's file in the data
// folder. The first access to Data() creates the defaults and loads the file over them, so a missing
// or unusable file leaves the game on its defaults. Main thread only.
#include <concepts>
#include <filesystem>
#include <memory>

#include "core/GameDataContainer.h"
#include "core/SaveFile.h"
#include "core/SaveJson.h"
#include "engine/DataFolder.h"
#include "engine/Statics.h"

template <typename T>
    requires std::derived_from<T, GameDataContainer> && std::default_initializable<T>
class GameDataManager {
public:
    static T& Data() {
        if (!instance()) {
            instance() = std::make_unique<T>();
            Load();
        }
        return *instance();
    }
    static void SetData(T data) { instance() = std::make_unique<T>(std::move(data)); }

    // Replaces the instance by the file's content when the file holds a usable saved game. A saved form
    // that cannot be taken in (SaveJson::SaveDataError) is handled as a corrupt file.
    static void Load() {
        const auto path = fullPath();
        const auto document = SaveFile::Read(path, Data().UseEncryption());
        if (!document) return;
        auto loaded = std::make_unique<T>();
        try {
            SaveJson::Read(*document, *loaded);
        } catch (const SaveJson::SaveDataError& error) {
            SaveFile::SetAside(path, error.what());
            return;
        }
        instance() = std::move(loaded);
    }

    // False (and logged) when the file could not be written; the previous file then stays as it was.
    static bool Save() { return SaveFile::Write(fullPath(), SaveJson::Write(Data()), Data().UseEncryption()); }

    // Back to the defaults, written at once.
    static bool Reset() {
        instance() = std::make_unique<T>();
        return Save();
    }

private:
    static std::unique_ptr<T>& instance() {
        static engine::Static<std::unique_ptr<T>> data(engine::StaticScope::Process, "GameDataManager");
        return *data;
    }
    static std::filesystem::path fullPath() { return engine::DataFolder::Path() / Data().FileName(); }
};
