#pragma once
// The square of another game under the level-up and offline-earnings windows: its own layer over the
// windows, the zone with the creative, its texts and urgency stamp, and the markers of its space.
class GameAdsManagerBase;

namespace content {

void BuildCrossPromoSquare(GameAdsManagerBase& ads);

}  // namespace content
