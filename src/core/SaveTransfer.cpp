/*
 * Passes the game's text through SaveCode in both directions; Read only checks a code, and nothing
 * changes until its result is given to Take.
 */
#include "core/SaveTransfer.h"

#include "core/SaveCode.h"

namespace SaveTransfer {

std::string Export() { return SaveCode::Encode(GameDataManager::Text()); }

GameDataManager::Parsed Read(const std::string& code) {
    GameDataManager::Parsed parsed;
    const auto text = SaveCode::Decode(code, parsed.problem);
    if (!text) return parsed;
    parsed = GameDataManager::Parse(*text, false);
    // Parse can repair values and still return data, so the data is dropped here; the message
    // names just the first repair.
    if (parsed.data && !parsed.repairs.empty()) {
        parsed.problem = "the code holds values no game writes (" + parsed.repairs.front() + ")";
        parsed.data.reset();
    } else if (!parsed.data && parsed.problem.empty()) {
        parsed.problem = "the code holds no game";
    }
    return parsed;
}

bool Take(GameDataManager::Parsed parsed) {
    GameDataManager::Data();  // the save in place is loaded first, so that it becomes a backup
    GameDataManager::Take(std::move(parsed));
    return GameDataManager::Save();
}

}  // namespace SaveTransfer
