#pragma once
// The clear-factory sale: every box waiting in the load dock is sold at once, for 30 % of its price,
// or 60 % for a video; the sale is credited as earned money.
#include <cstdint>

#include "bonuses/UIRewardWindowData.h"
#include "engine/Object.h"

class Factory;

class UIRewardWindowDataClearFactory : public UIRewardWindowData {
public:
    engine::Ref<::Factory> _factory;  // scene wiring

    std::string GetTextForButtonNormal() override;
    std::string GetTextForButtonRewarded() override;
    void OnGetNormal() override;
    void OnGetRewarded() override;

    // Percent of the stored boxes' price.
    static std::int64_t getNormalValue() { return 30; }
    static std::int64_t getBonusValue() { return 60; }
};
