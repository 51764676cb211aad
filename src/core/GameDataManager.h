#pragma once
// Owns the one in-memory saved game and moves it to and from its file in the data folder. The first
// access to Data() creates the defaults and loads the file over them. Main thread only.
//
// Loading never takes in what the file cannot mean, and never loses the file's bytes:
// - a file that cannot be used at all (unreadable, not JSON, nested too deep, not an object, a form that
//   cannot be taken in) is kept as "<name>.corrupt<n>" (see SaveFile), and the game goes on from the newest backup that
//   loads ("<name>.bak1".."bak3", see SaveFile), or from the defaults when none does;
// - a file that lost a whole record (a record that is not an object) is handled the same way when a
//   backup loads, and otherwise repaired like the next case;
// - a file with members of the wrong type or values out of their ranges (GDContainer::RepairAfterLoad) is
//   repaired member by member and taken in, and a copy of the original is kept as "<name>.corrupt<n>".
// Members that a newer version wrote are kept and written back unchanged. Every such case logs one
// error naming the kept file. Such a file never becomes a backup, so that no
// backup is pushed out for it.
#include <memory>
#include <string>
#include <vector>

#include "core/GDContainer.h"
#include "core/SaveRecord.h"

class GameDataManager {
public:
    static GDContainer& Data();
    static void SetData(GDContainer data);

    // What one file's bytes give: the game they hold (null when there is none to take), the repairs it
    // needed, and why it could not be taken when it could not.
    struct Parsed {
        std::unique_ptr<GDContainer> data;
        std::vector<std::string> repairs;
        bool recordLost = false;
        std::string problem;  // empty when data is set, or when the bytes were blank
        // Members a newer version wrote, kept for the next write; null when there are none.
        std::shared_ptr<const SaveJson::Json> newerMembers;
    };

    // No file access: the loader's whole judgement of the bytes.
    static Parsed Parse(const std::string& bytes, bool useEncryption);

    // The text a save of the parsed game writes, before the cipher: its members, then the newer ones.
    static std::string Text(const Parsed& parsed);

    // The text the next Save() writes, before the cipher.
    static std::string Text();

    // Replaces the instance by a parsed game, the members a newer version wrote included (not saved yet).
    static void Take(Parsed parsed);

    // Replaces the instance by what the file holds, as described above; a missing file leaves it as it is.
    static void Load();

    // False (and logged) when the file could not be written; the previous file then stays as it was.
    static bool Save();

    // Back to the defaults, written at once.
    static bool Reset();

    // Whether the latest Save() could not write the file (shown to the player, and the exit status).
    static bool LastSaveFailed();

    // For testers: the next Load() starts from the newest backup that loads, whatever the file holds
    // (the file itself becomes backup 1 at the next save, so nothing is lost).
    static void SetRestoreBackup(bool restore);
};
