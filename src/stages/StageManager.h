#pragma once
// Builds and runs the column of stages; filled in with the production loop.
#include "engine/Component.h"

class StageManager : public engine::Component {};
