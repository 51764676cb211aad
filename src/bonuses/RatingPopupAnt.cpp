/*
 * Feeds the base class its inputs, read again at each call, so a changed parameter or level counts
 * at the next check. Show and hide become requests to the director's window system and are dropped
 * when there is none.
 */
#include "bonuses/RatingPopupAnt.h"

#include "abtest/ABTestAnt.h"
#include "core/GDAnts.h"
#include "director/GameDirector.h"
#include "ui/UIWindowSystem.h"

namespace {

UIWindowSystem* windows() {
    auto* director = GameDirector::Instance();
    return director ? director->UIWindowSystem() : nullptr;
}

}  // namespace

float RatingPopupAnt::RatingPopupFrequencyInHours() const {
    return ABTestAnt::Instance()->RatingPopupFrequencyInHours();
}
std::int32_t RatingPopupAnt::RatingPopupDelayInSeconds() const {
    return ABTestAnt::Instance()->RatingPopupDelayInSeconds();
}
std::int32_t RatingPopupAnt::LvlReachForDisplay1() const { return ABTestAnt::Instance()->LvlReachForDisplay1(); }
std::int32_t RatingPopupAnt::LvlReachForDisplay2() const { return ABTestAnt::Instance()->LvlReachForDisplay2(); }
std::int32_t RatingPopupAnt::LvlReachForDisplay3() const { return ABTestAnt::Instance()->LvlReachForDisplay3(); }
std::int32_t RatingPopupAnt::CurrentLevel() const { return GDAnts::Data().GameInfo.CurrentGameLevel(); }
// A reference into the saved data: the base class writes the showing count, the time stamp and the
// rated flag through it.
RatingPopupBase::StoredDataRatingPopupInfo& RatingPopupAnt::StoredData() {
    return GDAnts::Data().StoredDataRatingPopupInfo;
}

void RatingPopupAnt::requestToShowRatingPopupWindow() {
    if (auto* system = windows()) system->RequestToShowWindow(WindowId::RatingPopup);
}

void RatingPopupAnt::requestToHideRatingPopupWindow() {
    auto* system = windows();
    // The hide request names no window, so the current one is compared first.
    if (system && system->CurrentWindow() == WindowId::RatingPopup) system->RequestToHideCurrentWindow();
}
