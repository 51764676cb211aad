#pragma once
// The visual theme of the scene; themes themselves come with the interface.
#include "engine/Component.h"

class ThemeManager : public engine::Component {};
