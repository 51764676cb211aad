#pragma once
// The game's rating popup: its tuning comes from the A/B parameters, its record from the saved game, and
// it is the window RatingPopup of the window system. The store address is the Android one on every
// platform.
#include "bonuses/RatingPopupBase.h"

class RatingPopupAnt : public RatingPopupBase {
public:
    static constexpr const char* kStoreUrl = "market://details?id=com.qvz.tunnelworks";

    float RatingPopupFrequencyInHours() const override;
    std::int32_t RatingPopupDelayInSeconds() const override;
    std::int32_t LvlReachForDisplay1() const override;
    std::int32_t LvlReachForDisplay2() const override;
    std::int32_t LvlReachForDisplay3() const override;
    std::int32_t CurrentLevel() const override;
    std::string UrlStoreForAndroid() const override { return kStoreUrl; }
    StoredDataRatingPopupInfo& StoredData() override;

protected:
    void requestToShowRatingPopupWindow() override;
    // Closes the popup only when it is the window shown: a decline must never close another window.
    void requestToHideRatingPopupWindow() override;
};
