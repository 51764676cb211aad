#pragma once
// The player's "less motion" preference, kept in the settings (off unless the player turns it on): the
// clouds stand still, the pushed box leaves no blur trail, the upgrade stars do not burst and the window
// shadow fades in a blink. What answers a touch (the ripples, the game's own movement) still moves.
#include "engine/Event.h"

class LessMotion {
public:
    static bool On();
    static void Set(bool on);
    // Raised by Set, for whoever holds the preference in force rather than asking every frame.
    static engine::Event<>& Changed();
    static constexpr const char* SettingKey = "less_motion";
    // The window shadow's fade with the preference on.
    static constexpr double ShortFadeSeconds = 0.05;
};
