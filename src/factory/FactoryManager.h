#pragma once
// The factory: money display, level progress and level-up; filled in with the production loop.
#include "engine/Component.h"

class FactoryManager : public engine::Component {};
