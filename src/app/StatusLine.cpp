/*
 * Builds the terminal's status line afresh from the live game data and keeps nothing between
 * calls.
 */
#include "app/StatusLine.h"

#include "core/GDAnts.h"
#include "core/QuillonOther.h"
#include "engine/Time.h"

namespace app {

std::string StatusLine() {
    const auto& info = GDAnts::Data().GameInfo;
    // The tiny addition keeps a time just short of a full minute, such as 59.9999999999 seconds,
    // from being cut down to 0.
    const long long minutes = static_cast<long long>(engine::Time::RealtimeSinceStart() / 60.0 + 1e-9);
    return "[" + std::to_string(minutes) + " min] level " + std::to_string(info.CurrentGameLevel() + 1) + ", money $" +
           QuillonUtils::Other::SetStringNumberInFormatK(info.CurrentMoney(), false, false) + ", stages open " +
           std::to_string(info.GetLastOpenedStage() + 1) + ", boxes in the dock " +
           std::to_string(info.BoxInfoForFactory.size()) +
           (GDAnts::LastSaveFailed() ? ", THE GAME COULD NOT BE SAVED (see the log)" : "");
}

}  // namespace app
