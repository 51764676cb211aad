#pragma once
// The game's A/B engine: the 30 tuned parameters, their JSON keys, and the engine's record kept in the
// saved game. Every part of the game reads the parameters through ABTestAnt::Instance(); only the engine
// writes them, once, while the boot scene applies the A/B document.
#include "abtest/ABTest.h"
#include "abtest/ABTestParameters.h"

class ABTestAnt : public ABTest {
public:
    // The running engine. Before one runs (a scene built without the boot, tests, tools) it is a
    // stand-by copy, in no scene, holding the built-in document's values for the platform and assets
    // folder of its first use (ResetStandBy loads them again).
    static ABTestAnt* Instance();

    bool InterstitialsLevelUp() const { return _p.InterstitialsLevelUp; }
    bool InterstitialsSellAllBoxes() const { return _p.InterstitialsSellAllBoxes; }
    bool InterstitialsSpeedBoost() const { return _p.InterstitialsSpeedBoost; }
    bool InterstitialsGoldenAnt() const { return _p.InterstitialsGoldenAnt; }
    std::int32_t InterstitialsFrequencyInSeconds() const { return _p.InterstitialsFrequencyInSeconds; }
    std::int32_t InterstitialsDelayInSeconds() const { return _p.InterstitialsDelayInSeconds; }
    std::int32_t InterstitialsUnlockAtLevel() const { return _p.InterstitialsUnlockAtLevel; }
    bool BannerEnabled() const { return _p.BannerEnabled; }
    std::int32_t LvlReachForDisplay1() const { return _p.LvlReachForDisplay1; }
    std::int32_t LvlReachForDisplay2() const { return _p.LvlReachForDisplay2; }
    std::int32_t LvlReachForDisplay3() const { return _p.LvlReachForDisplay3; }
    std::int32_t RatingPopupDelayInSeconds() const { return _p.RatingPopupDelayInSeconds; }
    float RatingPopupFrequencyInHours() const { return _p.RatingPopupFrequencyInHours; }
    std::int32_t InABTestsFilter() const { return _p.InABTestsFilter; }
    // Once a document is applied every number lies in its parameter's range (ABTestAnt.cpp; a value outside
    // it counts as missing), so the divisors here are above 0 and no wait is negative.
    float XpMultiplier() const { return _p.XpMultiplier; }
    bool GoldenButtonTop() const { return _p.GoldenButtonTop; }
    bool ForcedRVOnBonus() const { return _p.ForcedRVOnBonus; }
    bool MultiplierGoldenBonusSecondRVOn() const { return _p.MultiplierGoldenBonusSecondRVOn; }
    float MultiplierGoldenBonusSecondRVValue() const { return _p.MultiplierGoldenBonusSecondRVValue; }
    bool GoldenAntBonus() const { return _p.GoldenAntBonus; }
    std::int32_t GoldenAntBonusStartDelayInSecond() const { return _p.GoldenAntBonusStartDelayInSecond; }
    std::int32_t GoldenAntBonusFrequencyInSecond() const { return _p.GoldenAntBonusFrequencyInSecond; }
    // 2 to 120 once a document is applied (see XpMultiplier).
    std::int32_t GoldenAntBonusShowTimeInSecond() const { return _p.GoldenAntBonusShowTimeInSecond; }
    bool SpeedBoostBonus() const { return _p.SpeedBoostBonus; }
    std::int32_t SpeedBoostBonusStartDelayInSecond() const { return _p.SpeedBoostBonusStartDelayInSecond; }
    std::int32_t SpeedBoostBonusFrequencyInSecond() const { return _p.SpeedBoostBonusFrequencyInSecond; }
    std::int32_t SpeedBoostBonusShowTimeInSecond() const { return _p.SpeedBoostBonusShowTimeInSecond; }
    std::int32_t PopupType() const { return _p.PopupType; }
    bool PrestigeSystem() const { return _p.PrestigeSystem; }
    std::int32_t PrestigeSystemType() const { return _p.PrestigeSystemType; }

    // The _v2 golden-ant and magic-anthill reward windows.
    bool NewPopupType() const { return _p.PopupType == 2; }
    // The prestige rules of the balance, the stages, the factory label and the stage-upgrade window.
    bool UsePrestigeSystem_1() const { return _p.PrestigeSystem && _p.PrestigeSystemType == 1; }
    // The golden ant's crossing clip runs at 16 / show time, so that it crosses in its show time; in
    // floating point (an integer quotient is 0 above 16 s), and 1 while no show time is set.
    float GoldenAntAnimationSpeed() const;

    // All values at once. SetParameters is for tests and tools; the game never calls it.
    const ABTestParameters& Parameters() const { return _p; }
    void SetParameters(const ABTestParameters& parameters) { _p = parameters; }
    // The defaults of a document (keys it lacks come from the built-in one), then the overrides of its
    // test runningTest when that is not empty. Throws when the document cannot be used.
    static ABTestParameters ParametersOf(const std::string& document, const std::string& runningTest = {});
    // The built-in document's values for the running platform (all false and 0 when it is missing).
    static ABTestParameters BuiltInParameters();
    // Puts the stand-by copy back to the built-in values of the current assets folder and platform.
    static void ResetStandBy();

protected:
    Values initValues() override;
    StoredData& getStoredData() override;

private:
    static ABTestAnt& standBy();
    static ABTestParameters loadBuiltIn(bool reportErrors);

    ABTestParameters _p;
    StoredData* _ownRecord = nullptr;  // a scratch copy's record; the engine's is in the saved game
};
