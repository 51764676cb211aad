#pragma once
// The player's progress: money, the game and factory levels, the open stages with their levels, display
// order and prestige steps, the boxes waiting at the factory and the time the game was last left.
// Every change goes through the operations below; each setter stores first and then notifies, so a
// subscriber always reads the new value. Stage numbers are display numbers (0 = top of the column).
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/BoxInfoForFactory.h"
#include "core/DictionarySerializable.h"
#include "core/SaveRecord.h"
#include "engine/Event.h"

class AntsGameInfo {
public:
    using SerializableDictionaryIntInt = ::SerializableDictionaryIntInt;

    AntsGameInfo();

    // Subscribers are scene components listening for their own life (Component::Listen), so the
    // notifications are never saved and end with the scene.
    engine::Event<> OnUpdateData;     // levels, stages or prestige changed
    engine::Event<> OnUpdateMoney;    // an amount of money changed
    engine::Event<> OnUnlockedStage;  // a stage was opened

    // Boxes waiting in the factory's load dock, oldest first; the factory appends and takes from the front,
    // which a double-ended queue does in constant time however long the dock grows.
    std::deque<::BoxInfoForFactory> BoxInfoForFactory;

    double AllMoney() const { return _allMoney; }  // lifetime earnings
    void SetAllMoney(double value);
    double AllMoneyForLastLevelUp() const { return _allMoneyForLastLevelUp; }
    void SetAllMoneyForLastLevelUp(double value);
    // Money stays finite: a sum beyond the range of a double stops at the largest one.
    double CurrentMoney() const { return _currentMoney; }  // spendable; spending sets it lower
    void SetCurrentMoney(double value);
    std::int32_t CurrentGameLevel() const { return _currentGameLevel; }  // 0-based
    // Reports "level_achieved" when the level goes up.
    void SetCurrentGameLevel(std::int32_t value);
    std::int32_t CurrentFactoryLevel() const { return _currentFactoryLevel; }
    // Levels never pass the tops of their ranges (ProgressLimits), so that a level + 1 cannot overflow; a
    // value above is stored as the top.
    void SetCurrentFactoryLevel(std::int32_t value);

    // Earnings: counted both as lifetime money (toward the next game level) and as spendable money.
    void AddMoney(double money);

    // 0 for a stage that is not open.
    std::int32_t GetLevel(int stage) const;
    // Logs "#fiojsd/ SetLevel" and changes nothing for a stage that is not open.
    void SetLevel(int stage, int level);
    // Upgrades an open stage by one level (never past the top level); a closed stage is reached by
    // opening stages up to it.
    void SetNextLevel(int stage);
    // Does nothing once every stage of the column is open.
    void OpenNextStage();
    bool IsOpenedStage(int stage) const;
    std::int32_t GetLastOpenedStage() const;
    std::vector<std::int32_t> GetStageLevels() const { return _stageLevel; }

    // Display number of a stage data index; an index seen for the first time keeps its own number.
    std::int32_t GetOrderNumberOfStage(int numberOfStage);
    // Takes effect when the stages are next built.
    void SetOrderNumberOfStage(int numberOfStage, int orderNumber);

    std::int32_t Prestige_getStepOfStage(int stage);
    void Prestige_incStepOfStage(int stage);  // never past ProgressLimits::MaxPrestigeSteps
    std::int32_t Prestige_getNumberOfResets() const;

    void FixTimeOfLeave();
    // Whole seconds since the game was last left; 0 when it never was or the clock went back since.
    std::int64_t GetDeltaTimeFromLastLeave() const;

    // After loading: brings every value into its real range (ProgressLimits), adding one line per repair
    // to repairs ("_stageLevel[2] was -5, now 0").
    void RepairAfterLoad(std::vector<std::string>& repairs);

private:
    friend struct SaveJson::Access;
    // Saved members, in file order.
    static void Fields(auto& self, auto&& field) {
        field("_forSerialized", self._forSerialized);
        field("_stageLevel", self._stageLevel);
        field("_prestige_stepOfLevel", self._prestige_stepOfLevel);
        field("_allMoney", self._allMoney);
        field("_allMoneyForLastLevelUp", self._allMoneyForLastLevelUp);
        field("_currentMoney", self._currentMoney);
        field("_currentGameLevel", self._currentGameLevel);
        field("_currentFactoryLevel", self._currentFactoryLevel);
        field("_orderOfStages", self._orderOfStages);
        field("BoxInfoForFactory", self.BoxInfoForFactory);
        field("_timeOfLeave", self._timeOfLeave);
    }

    std::string _forSerialized = "0";       // kept for the file's shape; never read
    std::vector<std::int32_t> _stageLevel;  // one entry per open stage; only grows
    SerializableDictionaryIntInt _prestige_stepOfLevel;
    double _allMoney = 0;
    double _allMoneyForLastLevelUp = 0;
    double _currentMoney = 30;
    std::int32_t _currentGameLevel = 0;
    std::int32_t _currentFactoryLevel = 0;
    SerializableDictionaryIntInt _orderOfStages;  // stage data index to display number
    std::int64_t _timeOfLeave = 0;                // 0: never left
};
