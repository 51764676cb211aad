#pragma once
// The game's saved game: GDAnts::Data() is the one GDContainer of the process.
#include "core/GameDataManager.h"

class GDAnts : public GameDataManager {};
