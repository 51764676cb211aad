#pragma once
// The offer on a locked stage to open it early for rewarded videos. It shows only on the stage right
// after the last open one, and only when the game level is at most two levels short of opening it.
// The count of videos watched lives in memory only: after a restart it starts again at 0. Once its
// stage is open the offer hides for good.
#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class Stage;

class UnlockStageByAds : public engine::Component {
public:
    static constexpr int kLevelsAhead = 2;

    // Scene wiring.
    engine::Ref<Stage> _stage;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _adsCounterText;
    engine::Ref<engine::GameObject> _root;
    engine::Ref<engine::GameObject> _block;  // over the button while no video is ready
    std::int32_t _needAds = 2;

    // Whether the offer is made on a locked stage.
    static bool IsOffered(int stage, int lastOpenedStage, int levelForOpenStage, int gameLevel);

    // What a click on the button does.
    void OnClickWatch();
    std::int32_t AdsCount() const { return _adsCount; }

protected:
    void Start() override;

private:
    void updateInfo();
    void onRewarded();

    std::int32_t _adsCount = 0;
};
