#pragma once
// The testers' "ready" switch of test mode: a button that flips whether the placeholder adverts count as
// ready, so that every bonus can be taken (ready) or refused (not ready, the offers fall back to their
// free choice). Its caption follows the state, whoever flips it. It hides itself outside test mode.
#include "engine/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class GameAdsManagerBase;

class TestAdsReadySwitch : public engine::Component {
public:
    // Scene wiring.
    engine::Ref<GameAdsManagerBase> _ads;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _caption;

    static constexpr const char* kReadyCaption = "Test ads: ready";
    static constexpr const char* kNotReadyCaption = "Test ads: not ready";

protected:
    void Start() override;
    void OnEnable() override;

private:
    void refresh();
};
