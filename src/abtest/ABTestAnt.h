#pragma once
// The game's A/B-tested parameters, read-only for the rest of the game. The A/B engine fills them from the
// remote document once it is written; until then every launch plays with the defaults below.
#include <cstdint>

class ABTestAnt {
public:
    static ABTestAnt* Instance();  // created on first use

    // Divisor of the money a game level requires: a larger value makes levels cheaper.
    float XpMultiplier() const { return _xpMultiplier; }
    // The prestige rules: doubled stage values and prices per step, and the global income multiplier.
    bool UsePrestigeSystem_1() const { return _usePrestigeSystem_1; }

    // Declining a bonus may show an interstitial, one switch per bonus.
    bool InterstitialsLevelUp() const { return _interstitialsLevelUp; }
    bool InterstitialsSellAllBoxes() const { return _interstitialsSellAllBoxes; }
    bool InterstitialsSpeedBoost() const { return _interstitialsSpeedBoost; }
    bool InterstitialsGoldenAnt() const { return _interstitialsGoldenAnt; }
    // Bonus buttons and their windows.
    bool GoldenButtonTop() const { return _goldenButtonTop; }
    bool ForcedRVOnBonus() const { return _forcedRVOnBonus; }
    bool MultiplierGoldenBonusSecondRVOn() const { return _multiplierGoldenBonusSecondRVOn; }
    float MultiplierGoldenBonusSecondRVValue() const { return _multiplierGoldenBonusSecondRVValue; }
    bool GoldenAntBonus() const { return _goldenAntBonus; }
    std::int32_t GoldenAntBonusStartDelayInSecond() const { return _goldenAntBonusStartDelayInSecond; }
    std::int32_t GoldenAntBonusFrequencyInSecond() const { return _goldenAntBonusFrequencyInSecond; }
    std::int32_t GoldenAntBonusShowTimeInSecond() const { return _goldenAntBonusShowTimeInSecond; }
    bool SpeedBoostBonus() const { return _speedBoostBonus; }
    std::int32_t SpeedBoostBonusStartDelayInSecond() const { return _speedBoostBonusStartDelayInSecond; }
    std::int32_t SpeedBoostBonusFrequencyInSecond() const { return _speedBoostBonusFrequencyInSecond; }
    std::int32_t SpeedBoostBonusShowTimeInSecond() const { return _speedBoostBonusShowTimeInSecond; }
    std::int32_t PopupType() const { return _popupType; }
    bool NewPopupType() const { return _popupType == 2; }

    // For the A/B engine and tests.
    void SetXpMultiplier(float value) { _xpMultiplier = value; }
    void SetUsePrestigeSystem_1(bool value) { _usePrestigeSystem_1 = value; }
    void SetInterstitialsLevelUp(bool value) { _interstitialsLevelUp = value; }
    void SetInterstitialsSellAllBoxes(bool value) { _interstitialsSellAllBoxes = value; }
    void SetInterstitialsSpeedBoost(bool value) { _interstitialsSpeedBoost = value; }
    void SetInterstitialsGoldenAnt(bool value) { _interstitialsGoldenAnt = value; }
    void SetGoldenButtonTop(bool value) { _goldenButtonTop = value; }
    void SetForcedRVOnBonus(bool value) { _forcedRVOnBonus = value; }
    void SetMultiplierGoldenBonusSecondRVOn(bool value) { _multiplierGoldenBonusSecondRVOn = value; }
    void SetMultiplierGoldenBonusSecondRVValue(float value) { _multiplierGoldenBonusSecondRVValue = value; }
    void SetGoldenAntBonus(bool value) { _goldenAntBonus = value; }
    void SetGoldenAntBonusStartDelayInSecond(std::int32_t value) { _goldenAntBonusStartDelayInSecond = value; }
    void SetGoldenAntBonusFrequencyInSecond(std::int32_t value) { _goldenAntBonusFrequencyInSecond = value; }
    void SetGoldenAntBonusShowTimeInSecond(std::int32_t value) { _goldenAntBonusShowTimeInSecond = value; }
    void SetSpeedBoostBonus(bool value) { _speedBoostBonus = value; }
    void SetSpeedBoostBonusStartDelayInSecond(std::int32_t value) { _speedBoostBonusStartDelayInSecond = value; }
    void SetSpeedBoostBonusFrequencyInSecond(std::int32_t value) { _speedBoostBonusFrequencyInSecond = value; }
    void SetSpeedBoostBonusShowTimeInSecond(std::int32_t value) { _speedBoostBonusShowTimeInSecond = value; }
    void SetPopupType(std::int32_t value) { _popupType = value; }

private:
    float _xpMultiplier = 1.0f;
    bool _usePrestigeSystem_1 = true;
    bool _interstitialsLevelUp = true;
    bool _interstitialsSellAllBoxes = true;
    bool _interstitialsSpeedBoost = true;
    bool _interstitialsGoldenAnt = true;
    bool _goldenButtonTop = true;
    bool _forcedRVOnBonus = false;
    bool _multiplierGoldenBonusSecondRVOn = true;
    float _multiplierGoldenBonusSecondRVValue = 1.5f;
    bool _goldenAntBonus = true;
    std::int32_t _goldenAntBonusStartDelayInSecond = 60;
    std::int32_t _goldenAntBonusFrequencyInSecond = 120;
    std::int32_t _goldenAntBonusShowTimeInSecond = 10;
    bool _speedBoostBonus = true;
    std::int32_t _speedBoostBonusStartDelayInSecond = 30;
    std::int32_t _speedBoostBonusFrequencyInSecond = 180;
    std::int32_t _speedBoostBonusShowTimeInSecond = 15;
    std::int32_t _popupType = 1;
};
