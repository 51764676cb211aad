#pragma once
// What the rating popup keeps in the saved game between launches.
#include <cstdint>

struct StoredDataRatingPopupInfo {
    std::int32_t NumberOfDiplay = 0;                   // how many times the popup has been shown
    std::int64_t LastTimeOfWindowOpening_seconds = 0;  // when it was last shown, in game clock seconds
    bool Rated = false;

    // Saved members, in file order.
    static void Fields(auto& self, auto&& field) {
        field("NumberOfDiplay", self.NumberOfDiplay);
        field("LastTimeOfWindowOpening_seconds", self.LastTimeOfWindowOpening_seconds);
        field("Rated", self.Rated);
    }
};
