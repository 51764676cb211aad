#pragma once
// Owns the one in-memory instance of a saved-game root T and moves it to and from T's file in the data
// folder. The first access to Data() creates the defaults and loads the file over them. Main thread only.
//
// Loading never takes in what the file cannot mean, and never loses the file's bytes:
// - a file that cannot be used at all (unreadable, not JSON, nested too deep, not an object, a form that
//   cannot be taken in) is kept as "<name>.corrupt", and the game goes on from the newest backup that
//   loads ("<name>.bak1".."bak3", see SaveFile), or from the defaults when none does;
// - a file that lost a whole record (a record that is not an object) is handled the same way when a
//   backup loads, and otherwise repaired like the next case;
// - a file with members of the wrong type or values out of their ranges (T::RepairAfterLoad) is repaired
//   member by member and taken in, and a copy of the original is kept as "<name>.corrupt".
// Every such case logs one error.
#include <concepts>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/GameDataContainer.h"
#include "core/SaveFile.h"
#include "core/SaveJson.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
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

    // What one file's bytes give: the game they hold (null when there is none to take), the repairs it
    // needed, and why it could not be taken when it could not.
    struct Parsed {
        std::unique_ptr<T> data;
        std::vector<std::string> repairs;
        bool recordLost = false;
        std::string problem;  // empty when data is set, or when the bytes were blank
    };

    // No file access: the loader's whole judgement of the bytes.
    static Parsed Parse(const std::string& bytes, bool useEncryption) {
        Parsed parsed;
        const auto document = SaveFile::Decode(bytes, useEncryption, parsed.problem);
        if (!document) return parsed;
        auto loaded = std::make_unique<T>();
        SaveJson::ReadNotes notes;
        try {
            SaveJson::Read(*document, *loaded);
        } catch (const SaveJson::SaveDataError& error) {
            parsed.problem = error.what();
            return parsed;
        }
        for (const auto& note : notes.Notes()) {
            parsed.repairs.push_back(note.member + " " + note.problem);
            parsed.recordLost = parsed.recordLost || note.wholeRecord;
        }
        if constexpr (requires(T & data, std::vector<std::string> & repairs) { data.RepairAfterLoad(repairs); }) {
            loaded->RepairAfterLoad(parsed.repairs);
        }
        parsed.data = std::move(loaded);
        return parsed;
    }

    // Replaces the instance by what the file holds, as described above; a missing file leaves it as it is.
    static void Load() {
        const auto path = fullPath();
        const bool cipher = Data().UseEncryption();
        if (restoreBackup()) {
            if (loadNewestBackup(path, cipher, "--restore-backup: ")) return;
            engine::Log::Error("GameDataManager>> --restore-backup: no backup of " + path.string() +
                               " loads; loading the file itself");
        }

        std::string problem;
        const auto bytes = SaveFile::ReadBytes(path, problem);
        if (!bytes && problem.empty()) return;
        Parsed parsed = bytes ? Parse(*bytes, cipher) : Parsed{nullptr, {}, false, problem};
        if (parsed.data && parsed.repairs.empty()) {
            instance() = std::move(parsed.data);
            return;
        }
        if (!parsed.data && parsed.problem.empty()) return;  // blank: as good as no file

        const std::string name = path.string();
        if (!parsed.data || parsed.recordLost) {
            const std::string why = parsed.data ? joined(parsed.repairs) : parsed.problem;
            // A folder or unreadable entry in the file's place is not ours to move.
            const bool keptAside = bytes && SaveFile::SetAside(path);
            const std::string kept = keptAside ? "; kept as " + SaveFile::CorruptName(path).string() : "";
            if (loadNewestBackup(path, cipher, name + " is unusable (" + why + ")" + kept + "; ")) return;
            if (parsed.data) {
                engine::Log::Error("GameDataManager>> " + name + " is damaged (" + why + ")" + kept +
                                   "; no backup loads, going on with what could be repaired");
                instance() = std::move(parsed.data);
            } else {
                engine::Log::Error("GameDataManager>> " + name + " is unusable (" + why + ")" + kept +
                                   "; no backup loads, starting from the defaults");
            }
            return;
        }
        const bool kept = SaveFile::KeepCopyAside(path, *bytes);
        engine::Log::Error("GameDataManager>> " + name + " needed repairs (" + joined(parsed.repairs) + ")" +
                           (kept ? "; the original is kept as " + SaveFile::CorruptName(path).string() : "") +
                           "; going on with the repaired game");
        instance() = std::move(parsed.data);
    }

    // False (and logged) when the file could not be written; the previous file then stays as it was.
    static bool Save() {
        const bool written = SaveFile::Write(fullPath(), SaveJson::Write(Data()), Data().UseEncryption());
        lastSaveFailed() = !written;
        return written;
    }

    // Back to the defaults, written at once.
    static bool Reset() {
        instance() = std::make_unique<T>();
        return Save();
    }

    // Whether the latest Save() could not write the file (shown to the player, and the exit status).
    static bool LastSaveFailed() { return lastSaveFailed(); }

    // For testers: the next Load() starts from the newest backup that loads, whatever the file holds
    // (the file itself becomes backup 1 at the next save, so nothing is lost).
    static void SetRestoreBackup(bool restore) { restoreBackup() = restore; }

private:
    static std::unique_ptr<T>& instance() {
        static engine::Static<std::unique_ptr<T>> data(engine::StaticScope::Process, "GameDataManager");
        return *data;
    }
    static bool& lastSaveFailed() {
        static engine::Static<bool> failed(engine::StaticScope::Process, "GameDataManager.lastSaveFailed", false);
        return *failed;
    }
    static bool& restoreBackup() {
        static engine::Static<bool> restore(engine::StaticScope::Process, "GameDataManager.restoreBackup", false);
        return *restore;
    }
    static std::filesystem::path fullPath() { return engine::DataFolder::Path() / Data().FileName(); }

    static std::string joined(const std::vector<std::string>& lines) {
        std::string text;
        for (const auto& line : lines) text += (text.empty() ? "" : "; ") + line;
        return text;
    }

    // Takes in the newest backup that holds a whole game; false when none does. why opens the log line.
    static bool loadNewestBackup(const std::filesystem::path& path, bool cipher, const std::string& why) {
        for (int number = 1; number <= SaveFile::BackupCount; ++number) {
            const auto backup = SaveFile::Backup(path, number);
            std::string problem;
            const auto bytes = SaveFile::ReadBytes(backup, problem);
            if (!bytes) continue;
            Parsed parsed = Parse(*bytes, cipher);
            if (!parsed.data || parsed.recordLost) continue;
            engine::Log::Error("GameDataManager>> " + why + "going on from the backup " + backup.string() +
                               (parsed.repairs.empty() ? "" : " (repaired: " + joined(parsed.repairs) + ")"));
            instance() = std::move(parsed.data);
            return true;
        }
        return false;
    }
};
