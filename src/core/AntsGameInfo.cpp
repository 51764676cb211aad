/*
 * Keeps the player's progress within its limits and tells subscribers about changes. The setters
 * clamp, store and then raise an event, while RepairAfterLoad works on the fields directly and
 * raises none. The length of _stageLevel is the number of open stages, and the constructor and the
 * repair both make sure there is at least one. The two dictionaries fill in a default when a stage
 * is first asked for, so reading them can change what is saved.
 */
#include "core/AntsGameInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>
#include <string>

#include "ads/SDKs.h"
#include "core/ProgressLimits.h"
#include "core/QuillonTime.h"
#include "engine/Log.h"

namespace {

void logAnalytics(const std::string& name) {
    if (auto* sdk = SDKs::Instance()) sdk->Analytics().LogEvent(name);
}

constexpr double kMaxMoney = std::numeric_limits<double>::max();

// Money never becomes infinite (it would be written as null): a sum beyond the range stops at its end.
double finiteMoney(double value, double previous) {
    // NaN compares false with both bounds, so clamping could not catch it; the previous amount
    // stays instead.
    if (std::isnan(value)) return previous;
    return std::clamp(value, -kMaxMoney, kMaxMoney);
}

// Seventeen significant digits tell any two doubles apart, and the longest such text has 24
// characters, which fits the buffer.
std::string text(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

// Clamps value into [low, high]; a repair line when it moved.
template <typename T>
void repairRange(T& value, T low, T high, const std::string& name, std::vector<std::string>& repairs) {
    const T repaired = std::clamp(value, low, high);
    if (repaired == value) return;
    repairs.push_back(name + " was " + std::to_string(value) + ", now " + std::to_string(repaired));
    value = repaired;
}

// A finite negative amount becomes 0, and an infinite or NaN one becomes the fallback: with a
// fallback of 30, -5 turns into 0 but NaN into 30.
void repairMoney(double& value, double fallback, const std::string& name, std::vector<std::string>& repairs) {
    if (std::isfinite(value) && value >= 0) return;
    const double repaired = std::isfinite(value) ? 0.0 : fallback;
    repairs.push_back(name + " was " + text(value) + ", now " + text(repaired));
    value = repaired;
}

}  // namespace

AntsGameInfo::AntsGameInfo() {
    if (_stageLevel.empty()) _stageLevel.push_back(0);
}

void AntsGameInfo::SetAllMoney(double value) {
    _allMoney = finiteMoney(value, _allMoney);
    OnUpdateMoney();
}

void AntsGameInfo::SetAllMoneyForLastLevelUp(double value) {
    _allMoneyForLastLevelUp = finiteMoney(value, _allMoneyForLastLevelUp);
    OnUpdateMoney();
}

void AntsGameInfo::SetCurrentMoney(double value) {
    _currentMoney = finiteMoney(value, _currentMoney);
    OnUpdateMoney();
}

void AntsGameInfo::SetCurrentGameLevel(std::int32_t value) {
    // Compared before the store below, so that a rise can still be seen; the level is sent padded
    // to three digits, 7 as "007".
    if (value > _currentGameLevel) {
        if (auto* sdk = SDKs::Instance()) {
            char level[16];
            std::snprintf(level, sizeof level, "%03d", static_cast<int>(value));
            sdk->Analytics().LogEvent("level_achieved", level);
        }
    }
    _currentGameLevel = std::min(value, ProgressLimits::MaxGameLevel);
    OnUpdateData();
}

void AntsGameInfo::SetCurrentFactoryLevel(std::int32_t value) {
    _currentFactoryLevel = std::min(value, ProgressLimits::MaxFactoryLevel);
    OnUpdateData();
}

// OnUpdateMoney is raised twice: during the first call a subscriber sees the new lifetime total
// beside the old spendable amount.
void AntsGameInfo::AddMoney(double money) {
    SetAllMoney(AllMoney() + money);
    SetCurrentMoney(CurrentMoney() + money);
}

std::int32_t AntsGameInfo::GetLevel(int stage) const {
    return stage >= 0 && IsOpenedStage(stage) ? _stageLevel[static_cast<std::size_t>(stage)] : 0;
}

void AntsGameInfo::SetLevel(int stage, int level) {
    if (stage < 0 || !IsOpenedStage(stage)) {
        engine::Log::Error("#fiojsd/ SetLevel");
        return;
    }
    _stageLevel[static_cast<std::size_t>(stage)] = std::min(level, ProgressLimits::MaxStageLevel);
    OnUpdateData();
}

void AntsGameInfo::SetNextLevel(int stage) {
    if (stage >= 0 && IsOpenedStage(stage)) {
        auto& level = _stageLevel[static_cast<std::size_t>(stage)];
        level = std::min(level + 1, ProgressLimits::MaxStageLevel);
    } else {
        // Counts how many stages are missing up to the target, which is held to the last stage of
        // the column. With 2 stages open and stage 4 asked for, 4 - 2 + 1 = 3 stages are opened,
        // each at level 0. A negative stage gives no positive count, so nothing opens.
        const int target = std::min(stage, ProgressLimits::NumberOfStages - 1);
        for (int missing = target - static_cast<int>(_stageLevel.size()) + 1; missing > 0; --missing) OpenNextStage();
    }
    OnUpdateData();
}

void AntsGameInfo::OpenNextStage() {
    if (static_cast<int>(_stageLevel.size()) >= ProgressLimits::NumberOfStages) return;
    _stageLevel.push_back(0);
    if (_stageLevel.size() >= 2) {
        // The number is the count of open stages, not the index: opening stage 1 logs
        // "stage_unlock_2".
        logAnalytics("stage_unlock_" + std::to_string(_stageLevel.size()));
        logAnalytics("stage_unlock");
    }
    OnUpdateData();
    OnUnlockedStage();
}

// Tests the upper end only, so code that goes on to index _stageLevel must check stage >= 0
// itself.
bool AntsGameInfo::IsOpenedStage(int stage) const { return stage < static_cast<int>(_stageLevel.size()); }

std::int32_t AntsGameInfo::GetLastOpenedStage() const { return static_cast<std::int32_t>(_stageLevel.size()) - 1; }

std::int32_t AntsGameInfo::GetOrderNumberOfStage(int numberOfStage) {
    if (const auto* order = _orderOfStages.Find(numberOfStage)) return *order;
    // The default is stored as well as returned, which is why this getter is not const; no event
    // is raised.
    _orderOfStages.Set(numberOfStage, numberOfStage);
    return numberOfStage;
}

void AntsGameInfo::SetOrderNumberOfStage(int numberOfStage, int orderNumber) {
    _orderOfStages.Set(numberOfStage, orderNumber);
}

std::int32_t AntsGameInfo::Prestige_getStepOfStage(int stage) {
    if (const auto* steps = _prestige_stepOfLevel.Find(stage)) return *steps;
    _prestige_stepOfLevel.Set(stage, 0);
    return 0;
}

void AntsGameInfo::Prestige_incStepOfStage(int stage) {
    // The getter supplies 0 for a stage without steps. The event that follows lets Balance recount
    // the resets.
    _prestige_stepOfLevel.Set(stage, std::min(Prestige_getStepOfStage(stage) + 1, ProgressLimits::MaxPrestigeSteps));
    OnUpdateData();
}

std::int32_t AntsGameInfo::Prestige_getNumberOfResets() const {
    std::int32_t resets = 0;
    for (const auto& [stage, steps] : _prestige_stepOfLevel) resets += steps;
    return resets;
}

void AntsGameInfo::FixTimeOfLeave() { _timeOfLeave = QuillonUtils::Time::GetCurrentTimeInSeconds(); }

std::int64_t AntsGameInfo::GetDeltaTimeFromLastLeave() const {
    if (_timeOfLeave == 0) return 0;
    // Taken in doubles, which hold any stored time; a span beyond the int64 range (a leave time near its
    // lower end) stops at the largest whole number of seconds a double below that range holds.
    constexpr double kLongest = 9.2e18;
    const double elapsed = QuillonUtils::Time::GetDeltaTimeBetweenCurrentAndTotalSeconds(_timeOfLeave).TotalSeconds();
    // Clamped while still a double, because converting one outside the int64 range is undefined. A
    // clock set back ten minutes gives -600 and so 0.
    return static_cast<std::int64_t>(std::clamp(elapsed, 0.0, kLongest));
}

void AntsGameInfo::RepairAfterLoad(std::vector<std::string>& repairs) {
    using namespace ProgressLimits;
    // With no entry at all, GetLastOpenedStage would give -1.
    if (_stageLevel.empty()) {
        repairs.push_back("_stageLevel was empty, now the first stage is open");
        _stageLevel.push_back(0);
    }
    // Cut before the levels are checked, so that entries beyond the column add no repair lines of
    // their own.
    if (static_cast<int>(_stageLevel.size()) > NumberOfStages) {
        repairs.push_back("_stageLevel had " + std::to_string(_stageLevel.size()) + " stages, now " +
                          std::to_string(NumberOfStages));
        _stageLevel.resize(NumberOfStages);
    }
    for (std::size_t i = 0; i < _stageLevel.size(); ++i) {
        repairRange(_stageLevel[i], 0, MaxStageLevel, "_stageLevel[" + std::to_string(i) + "]", repairs);
    }

    // The valid entries are collected in a new dictionary, so nothing is removed from the old one
    // while it is being walked. Strays are only counted and the first one remembered, which keeps
    // the report to one line however many there are.
    SerializableDictionaryIntInt steps;
    std::size_t strays = 0;
    std::int32_t firstStray = 0;
    for (const auto& [stage, count] : _prestige_stepOfLevel) {
        if (stage < 0 || stage >= NumberOfStages) {
            if (strays++ == 0) firstStray = stage;
            continue;
        }
        auto repaired = count;
        repairRange(repaired, 0, MaxPrestigeSteps, "_prestige_stepOfLevel[" + std::to_string(stage) + "]", repairs);
        steps.Set(stage, repaired);
    }
    _prestige_stepOfLevel = std::move(steps);
    if (strays == 1) {
        repairs.push_back("_prestige_stepOfLevel had steps for stage " + std::to_string(firstStray) + ", dropped");
    } else if (strays > 1) {
        repairs.push_back("_prestige_stepOfLevel had steps for " + std::to_string(strays) +
                          " stages that do not exist, dropped");
    }

    repairMoney(_allMoney, 0, "_allMoney", repairs);
    repairMoney(_allMoneyForLastLevelUp, 0, "_allMoneyForLastLevelUp", repairs);
    // The fallback of 30 is the spendable money a new game starts with; the lifetime amounts start
    // at 0.
    repairMoney(_currentMoney, 30, "_currentMoney", repairs);
    repairRange(_currentGameLevel, 0, MaxGameLevel, "_currentGameLevel", repairs);
    repairRange(_currentFactoryLevel, 0, MaxFactoryLevel, "_currentFactoryLevel", repairs);

    // The stored display numbers, with every stage not stored keeping its own, must give each stage of
    // the column its own slot; otherwise two stages share a slot and one slot stays empty.
    std::set<std::int32_t> slots;
    // As there are as many slots as stages, slots that are all in range and all different fill the
    // column. If only stage 0 is stored, with slot 1, stage 1 keeps slot 1 too and the check
    // fails; with stage 1 stored as 0 as well, it passes.
    bool permutation = true;
    for (std::int32_t stage = 0; stage < NumberOfStages; ++stage) {
        const auto* order = _orderOfStages.Find(stage);
        const auto slot = order ? *order : stage;
        if (slot < 0 || slot >= NumberOfStages || !slots.insert(slot).second) permutation = false;
    }
    // The loop above looks up only stages of the column, so keys outside it need their own test.
    const bool strayKeys = std::any_of(_orderOfStages.begin(), _orderOfStages.end(), [](const auto& entry) {
        return entry.first < 0 || entry.first >= NumberOfStages;
    });
    if (!permutation || strayKeys) {
        repairs.push_back("_orderOfStages did not give every stage its own place, now the column's own order");
        // An empty table means that every stage keeps its own number, which is what
        // GetOrderNumberOfStage returns for a missing entry.
        _orderOfStages.Clear();
    }

    for (std::size_t i = 0; i < BoxInfoForFactory.size(); ++i) {
        auto& box = BoxInfoForFactory[i];
        // The box hands out its price by value, so a copy is repaired and set back below,
        // unchanged if only StageIndex was wrong.
        double price = box.PriceOfBox();
        // The names are built only for a box that needs a repair: a dock may hold tens of thousands.
        if (box.StageIndex >= 0 && box.StageIndex < NumberOfStages && std::isfinite(price) && price >= 0) continue;
        const std::string name = "BoxInfoForFactory[" + std::to_string(i) + "]";
        // A wrong index moves to the nearer end, -3 to 0, and the box is kept.
        repairRange(box.StageIndex, 0, NumberOfStages - 1, name + ".StageIndex", repairs);
        repairMoney(price, 0, name + "._priceOfBox", repairs);
        box.SetPriceOfBox(price);
    }
    // A leave time in the future is left alone here, since GetDeltaTimeFromLastLeave already turns
    // it into 0.
    if (_timeOfLeave < 0) {
        // Before the year 1: no clock gives such a time.
        repairs.push_back("_timeOfLeave was " + std::to_string(_timeOfLeave) + ", now 0 (never left)");
        _timeOfLeave = 0;
    }
}
