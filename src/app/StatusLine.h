#pragma once
// One line of the game's state for the terminal: game level, money, open stages, boxes in the dock, and
// a warning while the latest save could not be written.
#include <string>

namespace app {

std::string StatusLine();

}  // namespace app
