#pragma once
// Moving a saved game between devices as a save code (SaveCode). A code is taken in only when its game
// loads as it is: a game exports only what loads without repairs, so a code that needs any was made or
// changed by hand and is refused, like a damaged one.
#include <optional>
#include <string>

#include "core/GameDataManager.h"

namespace SaveTransfer {

// The code of the game in play (loaded from the data folder on first use).
std::string Export();

// The game a code holds, checked as the loader checks a file; null data with the reason when refused.
GameDataManager::Parsed Read(const std::string& code);

// Takes in a game Read() accepted and writes it at once; the save it replaces becomes backup 1 (or,
// when it did not load as it is, stays kept aside as the loader left it). False when it could not be
// written, the previous save then being as it was.
bool Take(GameDataManager::Parsed parsed);

}  // namespace SaveTransfer
