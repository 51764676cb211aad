#pragma once
// The two placeholder advert panels of test mode, full screen over everything, wired to the ads policy.
#include "engine/GameObject.h"

class GameAdsManagerBase;

namespace content {

void BuildTestAdsPanels(engine::GameObject& advertsLayer, GameAdsManagerBase& ads);

}  // namespace content
