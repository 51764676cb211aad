#include "core/GameDataManager.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

#include "core/SaveFile.h"
#include "core/SaveJson.h"
#include "core/SaveSalvage.h"
#include "engine/DataFolder.h"
#include "engine/JsonInput.h"
#include "engine/Log.h"
#include "engine/Static.h"

namespace {

std::unique_ptr<GDContainer>& instance() {
    static engine::Static<std::unique_ptr<GDContainer>> data(engine::StaticScope::Process, "GameDataManager");
    return *data;
}
// What the loaded file held beyond this version's members, for the next save; reset with the game.
std::shared_ptr<const SaveJson::Json>& newerMembers() {
    static engine::Static<std::shared_ptr<const SaveJson::Json>> newer(engine::StaticScope::Process,
                                                                       "GameDataManager.newerMembers");
    return *newer;
}
void take(GameDataManager::Parsed& parsed) {
    instance() = std::move(parsed.data);
    newerMembers() = std::move(parsed.newerMembers);
}
// The size of the file last read or written: the next save's text is about as long.
std::size_t& lastFileBytes() {
    static engine::Static<std::size_t> bytes(engine::StaticScope::Process, "GameDataManager.lastFileBytes", 0);
    return *bytes;
}
std::string text(const GDContainer& data, const std::shared_ptr<const SaveJson::Json>& newer) {
    return SaveJson::Text(data, newer.get(), lastFileBytes());
}
bool& lastSaveFailed() {
    static engine::Static<bool> failed(engine::StaticScope::Process, "GameDataManager.lastSaveFailed", false);
    return *failed;
}
bool& restoreBackup() {
    static engine::Static<bool> restore(engine::StaticScope::Process, "GameDataManager.restoreBackup", false);
    return *restore;
}
// Whether the file in the save's place holds a whole game, one that may become a backup when the next
// save replaces it: a file that loaded as it is or that this run wrote. Not one that needed repairs or
// could not be read (its bytes are kept aside instead).
bool& fileIsWhole() {
    static engine::Static<bool> whole(engine::StaticScope::Process, "GameDataManager.fileIsWhole", false);
    return *whole;
}
std::filesystem::path fullPath() { return engine::DataFolder::Path() / GameDataManager::Data().FileName(); }

// The repairs for the log line; a file damaged all over names the first few.
std::string joined(const std::vector<std::string>& lines) {
    constexpr std::size_t kNamed = 20;
    std::string text;
    for (std::size_t i = 0; i < lines.size() && i < kNamed; ++i) text += (text.empty() ? "" : "; ") + lines[i];
    if (lines.size() > kNamed) text += "; and " + std::to_string(lines.size() - kNamed) + " more";
    return text;
}

// Takes in the newest backup that holds a whole game; false when none does. why opens the log line.
// Backup 0, the save a killed save was moving into the backups, is the newest.
bool loadNewestBackup(const std::filesystem::path& path, bool cipher, const std::string& why) {
    for (int number = 0; number <= SaveFile::BackupCount; ++number) {
        const auto backup = SaveFile::Backup(path, number);
        std::string problem;
        const auto bytes = SaveFile::ReadBytes(backup, problem);
        if (!bytes) continue;
        auto parsed = GameDataManager::Parse(*bytes, cipher);
        if (!parsed.data || parsed.recordLost) continue;
        engine::Log::Error("GameDataManager>> " + why + "going on from the backup " + backup.string() +
                           (parsed.repairs.empty() ? "" : " (repaired: " + joined(parsed.repairs) + ")"));
        take(parsed);
        return true;
    }
    return false;
}

enum class Reading { Done, NotJson, TooDeep };

// One reading of the clear text into parsed; parsed is untouched unless it is Done.
Reading readInto(std::string_view clear, GameDataManager::Parsed& parsed) {
    auto loaded = std::make_unique<GDContainer>();
    SaveJson::Json newer;
    SaveJson::ReadNotes notes;
    try {
        if (!SaveJson::ReadText(clear, *loaded, newer)) {
            parsed.problem = "it is not a JSON object";
            return Reading::Done;
        }
    } catch (const SaveJson::NestedTooDeep&) {
        return Reading::TooDeep;
    } catch (const SaveJson::NotJson&) {
        return Reading::NotJson;
    } catch (const SaveJson::SaveDataError& error) {
        parsed.problem = error.what();
        return Reading::Done;
    }
    parsed.problem.clear();
    for (const auto& note : notes.Notes()) {
        parsed.repairs.push_back(note.member + " " + note.problem);
        parsed.recordLost = parsed.recordLost || note.wholeRecord;
    }
    loaded->RepairAfterLoad(parsed.repairs);
    if (newer.is_object() && !newer.empty()) {
        parsed.newerMembers = std::make_shared<const SaveJson::Json>(std::move(newer));
    }
    parsed.data = std::move(loaded);
    return Reading::Done;
}

}  // namespace

GDContainer& GameDataManager::Data() {
    // Read millions of times a game hour: the holder is looked up once a call.
    auto& data = instance();
    if (!data) {
        data = std::make_unique<GDContainer>();
        Load();
    }
    return *data;
}

void GameDataManager::SetData(GDContainer data) {
    instance() = std::make_unique<GDContainer>(std::move(data));
    newerMembers().reset();
}

GameDataManager::Parsed GameDataManager::Parse(const std::string& bytes, bool useEncryption) {
    Parsed parsed;
    // A plain file is read where it lies: a copy of a long dock's text would only add to the peak.
    std::optional<std::string> deciphered;
    if (useEncryption) {
        deciphered = SaveFile::Decipher(bytes, useEncryption, parsed.problem);
        if (!deciphered) return parsed;
    } else if (SaveFile::IsBlank(bytes)) {
        return parsed;
    }
    const std::string_view clear = deciphered ? std::string_view(*deciphered) : std::string_view(bytes);
    const auto reading = readInto(clear, parsed);
    if (reading == Reading::Done) return parsed;
    // Text nested too deep anywhere is not worth mending; other text that is JSON but for damaged bytes
    // or numbers is mended first, one line per repair.
    if (reading == Reading::TooDeep || !engine::JsonNestingWithin(clear)) {
        parsed.problem = "it is nested deeper than " + std::to_string(engine::JsonMaxDepth) + " levels";
        return parsed;
    }
    parsed.problem = "it is not JSON";
    std::vector<std::string> mending;
    const auto mended = SaveSalvage::Mend(clear, mending);
    if (!mended) return parsed;
    parsed.repairs = std::move(mending);
    if (readInto(*mended, parsed) != Reading::Done) parsed.repairs.clear();
    return parsed;
}

std::string GameDataManager::Text(const Parsed& parsed) { return text(*parsed.data, parsed.newerMembers) + "\n"; }

std::string GameDataManager::Text() { return text(Data(), newerMembers()) + "\n"; }

void GameDataManager::Take(Parsed parsed) { take(parsed); }

void GameDataManager::Load() {
    const auto path = fullPath();
    const bool cipher = Data().UseEncryption();
    fileIsWhole() = false;
    std::string problem;
    const auto bytes = SaveFile::ReadBytes(path, problem);
    if (bytes) lastFileBytes() = bytes->size();
    if (restoreBackup()) {
        if (loadNewestBackup(path, cipher, "--restore-backup: ")) {
            // The file itself becomes backup 1 at the next save when it is whole; otherwise its bytes
            // are kept aside now.
            const Parsed own = bytes ? Parse(*bytes, cipher) : Parsed{};
            fileIsWhole() = own.data && own.repairs.empty();
            if (bytes && !fileIsWhole()) {
                const auto kept = SaveFile::KeepCopyAside(path, *bytes);
                engine::Log::Error("GameDataManager>> --restore-backup: " + path.string() + " does not load as it is" +
                                   (kept.empty() ? "" : "; kept as " + kept.string()));
            }
            return;
        }
        engine::Log::Error("GameDataManager>> --restore-backup: no backup of " + path.string() +
                           " loads; loading the file itself");
    }

    if (!bytes && problem.empty()) return;
    Parsed parsed;
    if (bytes) {
        parsed = Parse(*bytes, cipher);
    } else {
        parsed.problem = problem;
    }
    if (parsed.data && parsed.repairs.empty()) {
        take(parsed);
        fileIsWhole() = true;
        return;
    }
    if (!parsed.data && parsed.problem.empty()) return;  // blank: as good as no file

    const std::string name = path.string();
    if (!parsed.data || parsed.recordLost) {
        const std::string why = parsed.data ? joined(parsed.repairs) : parsed.problem;
        // A folder or another entry in the file's place is not ours to move.
        const auto keptAs = SaveFile::IsRegularFile(path) ? SaveFile::SetAside(path) : std::filesystem::path();
        const std::string kept = keptAs.empty() ? "" : "; kept as " + keptAs.string();
        if (loadNewestBackup(path, cipher, name + " is unusable (" + why + ")" + kept + "; ")) return;
        if (parsed.data) {
            engine::Log::Error("GameDataManager>> " + name + " is damaged (" + why + ")" + kept +
                               "; no backup loads, going on with what could be repaired");
            take(parsed);
        } else {
            engine::Log::Error("GameDataManager>> " + name + " is unusable (" + why + ")" + kept +
                               "; no backup loads, starting from the defaults");
        }
        return;
    }
    const auto kept = SaveFile::KeepCopyAside(path, *bytes);
    engine::Log::Error("GameDataManager>> " + name + " needed repairs (" + joined(parsed.repairs) + ")" +
                       (kept.empty() ? "" : "; the original is kept as " + kept.string()) +
                       "; going on with the repaired game");
    take(parsed);
}

bool GameDataManager::Save() {
    // The text goes to the file as it is made: a long dock's save is never held whole.
    std::size_t bytes = 0;
    const auto saved = [&bytes](const engine::DataFolder::Put& put) {
        return SaveJson::TextInPieces(Data(), newerMembers().get(), [&](std::string_view piece) {
            bytes += piece.size();
            return put(piece);
        });
    };
    const bool written = SaveFile::Write(fullPath(), saved, Data().UseEncryption(), fileIsWhole());
    lastFileBytes() = bytes;
    lastSaveFailed() = !written;
    if (written) fileIsWhole() = true;
    return written;
}

bool GameDataManager::Reset() {
    SetData(GDContainer{});
    return Save();
}

bool GameDataManager::LastSaveFailed() { return lastSaveFailed(); }

void GameDataManager::SetRestoreBackup(bool restore) { restoreBackup() = restore; }
