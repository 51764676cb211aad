#pragma once
// Every number that shapes the economy, and the formulas over them. One instance, held by the director;
// everything else asks it and never computes these numbers itself. The tunable fields and the four
// factory tables come from the balance asset; the current levels are read from the progress model and
// the prestige switch and the level-price divisor from the A/B parameters, at every call.
//
// Stage numbers are display numbers. Level fractions (level / N, level / F) are taken in single
// precision, and computed floats become integers by truncation toward zero.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Event.h"

class Balance {
public:
    struct BalancePair {
        std::int32_t IndexLevel = 0;
        std::int32_t Value = 0;
    };
    struct BalancePairFloat {
        std::int32_t IndexLevel = 0;
        float Value = 0;
    };

    // A stage can be reset for prestige while its steps are at most one below this.
    static constexpr std::int32_t MaxNumberOfStepForPrestigeSystem_1 = 9;

    Balance();

    // Takes in the balance asset's members over the current values. Unknown members are ignored and
    // missing ones keep their value. A document that is not a JSON object (or is nested too deep), or a
    // member of the wrong type, is logged and changes nothing. A value out of its range (positive where
    // it divides or counts, capped where more would stall the game; tables' levels 0 to 100) and a table
    // that is empty or whose levels do not strictly ascend are logged and keep their value while the
    // other members are taken in. False when anything was refused.
    bool Load(std::string_view text);
    // Load() of the bundled "balance.json"; a missing asset is logged and leaves the values as they are.
    bool LoadFromAsset();

    // Counts the prestige steps and follows them from now on; re-announces the money so that displays
    // built before this show the current income multiplier. Once, when the game scene starts.
    void Init();

    // Stages; the one-argument forms use the stage's current level.
    std::int32_t GetCurrentLevelOfStage(int stage) const;
    std::int32_t GetNumberLevelInStage() const;
    bool IsAvailableStageUpgrade(int stage) const;
    double GetPriceUpgradeStage(int stage) const;             // from the current level to the next
    double GetPriceUpgradeStage(int stage, int level) const;  // from level to level + 1
    double GetValueOfSubject(int stage) const;
    double GetValueOfSubject(int stage, int level) const;
    std::int32_t GetNumberOfAnts(int stage) const;
    std::int32_t GetNumberOfAnts(int stage, int level) const;
    float GetAntWayTime(int stage) const;  // seconds for one way
    float GetAntWayTime(int stage, int level) const;
    std::int32_t GetSpeedOfAntsInPercent(int stage, int level) const;  // for display only
    std::int32_t GetCapacityOfBox(int stage) const;
    std::int32_t GetCapacityOfBox(int stage, int level) const;
    std::int32_t GetLevelForOpenStage(int stage) const;  // game level at which the stage opens

    // Factory; the no-argument forms use the current factory level.
    std::int32_t GetLevelOfFactory() const;
    std::int32_t GetNumberOfLevelsForFactory() const;
    // The price to reach forLevel from the level below; a level below 0 is priced as level 0.
    double GetPriceUpgradeOfFactory(int forLevel) const;
    std::int32_t GetNumberOfTrucks() const;
    std::int32_t GetNumberOfTrucks(int level) const;
    std::int32_t GetCapacityOfTruck() const;  // boxes per truck
    std::int32_t GetCapacityOfTruck(int level) const;
    float GetXSpeedOfTruck() const;  // factor on the truck's animation speed
    float GetXSpeedOfTruck(int level) const;
    float GetXSpeedOfTruckForWaitTime(int level) const;        // divisor of the truck's waiting time
    float GetWaitTimeOfTruck() const;                          // seconds
    std::int32_t GetXSpeedOfTruckInPercents(int level) const;  // for display only
    float GetSpeedOfLift() const;
    float GetSpeedOfLift(int level) const;
    std::int32_t GetSpeedOfLiftInPercents(int level) const;  // for display only

    // Money to be earned since the last level-up before game level gameLevel can be taken.
    double GetLevelNeedMoney(int gameLevel) const;
    double GetAmoutIfMoneyForGameLevel(int gameLevel) const { return GetLevelNeedMoney(gameLevel); }
    // Global income factor: 1.02 per prestige step anywhere, when prestige is on.
    double GetMultiplierForPrestigeSystem() const;

private:
    // Init's prestige recount, for the balance's life. A copy (Load works on one) takes the values only.
    struct ProgressSubscription {
        engine::Subscription handle;
        ProgressSubscription() = default;
        ProgressSubscription(const ProgressSubscription&) {}
        ProgressSubscription& operator=(const ProgressSubscription&) { return *this; }
    };
    ProgressSubscription _onProgress;

    // The asset's members, in declaration order.
    static void Fields(auto& self, auto&& field) {
        field("_numberOfLevelsInStage", self._numberOfLevelsInStage);
        field("_numberOfLevelsForFactory", self._numberOfLevelsForFactory);
        field("_timeOneSideAntMin", self._timeOneSideAntMin);
        field("_timeOneSideAntMax", self._timeOneSideAntMax);
        field("_numberOfAntsMin", self._numberOfAntsMin);
        field("_numberOfAntsMax", self._numberOfAntsMax);
        field("_capacityBoxMin", self._capacityBoxMin);
        field("_capacityBoxMax", self._capacityBoxMax);
        field("_speedOfLiftMin", self._speedOfLiftMin);
        field("_speedOfLiftMax", self._speedOfLiftMax);
        field("_startTimeWaitOfTruck", self._startTimeWaitOfTruck);
        field("_numberOfTrucks", self._numberOfTrucks);
        field("_capacityOfTrucks", self._capacityOfTrucks);
        field("_xSpeedAuto", self._xSpeedAuto);
        field("_xSpeedAutoWait", self._xSpeedAutoWait);
    }

    void recountPrestige();
    double prestigeFactor(int stage) const;  // 2^steps when prestige is on, else 1
    float stageFraction(int level) const;
    float factoryFraction(int level) const;

    std::int32_t _numberOfLevelsInStage = 30;
    std::int32_t _numberOfLevelsForFactory = 100;
    float _timeOneSideAntMin = 4;
    float _timeOneSideAntMax = 1.5f;
    std::int32_t _numberOfAntsMin = 1;
    std::int32_t _numberOfAntsMax = 15;
    std::int32_t _capacityBoxMin = 1;
    std::int32_t _capacityBoxMax = 30;
    float _speedOfLiftMin = 50;
    float _speedOfLiftMax = 1000;
    std::int32_t _startTimeWaitOfTruck = 8;
    // Tables in strictly ascending IndexLevel order, never empty: the lookups read the first and last
    // pairs. Without an asset each holds one pair, the factory's level-0 values.
    std::vector<BalancePair> _numberOfTrucks;
    std::vector<BalancePair> _capacityOfTrucks;
    std::vector<BalancePairFloat> _xSpeedAuto;
    std::vector<BalancePairFloat> _xSpeedAutoWait;
    std::int32_t _prestige_numberOfResets = 0;  // sum of all prestige steps; follows the progress model
};
