/*
 * Picks the reward window's variant in Awake and, on a tap, opens or takes that bonus before
 * ending the offer.
 */
#include "bonuses/UIMagicAnthillButton.h"

#include "abtest/ABTestAnt.h"
#include "bonuses/BonusServices.h"
#include "director/GameDirector.h"

void UIMagicAnthillButton::Awake() {
    _windowId = ABTestAnt::Instance()->NewPopupType() ? WindowId::BonusMagicAnthill_v2 : WindowId::BonusMagicAnthill;
    // This override replaces the base Awake, so the base setup has to be called explicitly.
    UITimedBonusButton::Awake();
}

void UIMagicAnthillButton::onClick() {
    GameDirector::RunVibration();
    bonuses::OpenOrTakeBonus(_windowId);
    stopAndHide();
}
