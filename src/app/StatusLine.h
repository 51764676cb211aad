#pragma once
// One line of the game's state for the terminal: game level, money, open stages, boxes in the dock.
#include <string>

namespace app {

std::string StatusLine();

}  // namespace app
