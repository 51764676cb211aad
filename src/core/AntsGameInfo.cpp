#include "core/AntsGameInfo.h"

#include <cstdio>
#include <string>

#include "ads/SDKs.h"
#include "core/QuillonTime.h"
#include "engine/Log.h"

namespace {

void logAnalytics(const std::string& name) {
    if (auto* sdk = SDKs::Instance()) sdk->Analytics().LogEvent(name);
}

}  // namespace

AntsGameInfo::AntsGameInfo() {
    if (_stageLevel.empty()) _stageLevel.push_back(0);
}

void AntsGameInfo::SetAllMoney(double value) {
    _allMoney = value;
    OnUpdateMoney();
}

void AntsGameInfo::SetAllMoneyForLastLevelUp(double value) {
    _allMoneyForLastLevelUp = value;
    OnUpdateMoney();
}

void AntsGameInfo::SetCurrentMoney(double value) {
    _currentMoney = value;
    OnUpdateMoney();
}

void AntsGameInfo::SetCurrentGameLevel(std::int32_t value) {
    if (value > _currentGameLevel) {
        if (auto* sdk = SDKs::Instance()) {
            char level[16];
            std::snprintf(level, sizeof level, "%03d", static_cast<int>(value));
            sdk->Analytics().LogEvent("level_achieved", level);
        }
    }
    _currentGameLevel = value;
    OnUpdateData();
}

void AntsGameInfo::SetCurrentFactoryLevel(std::int32_t value) {
    _currentFactoryLevel = value;
    OnUpdateData();
}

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
    _stageLevel[static_cast<std::size_t>(stage)] = level;
    OnUpdateData();
}

void AntsGameInfo::SetNextLevel(int stage) {
    if (stage >= 0 && IsOpenedStage(stage)) {
        ++_stageLevel[static_cast<std::size_t>(stage)];
    } else {
        for (int missing = stage - static_cast<int>(_stageLevel.size()) + 1; missing > 0; --missing) OpenNextStage();
    }
    OnUpdateData();
}

void AntsGameInfo::OpenNextStage() {
    _stageLevel.push_back(0);
    if (_stageLevel.size() >= 2) {
        logAnalytics("stage_unlock_" + std::to_string(_stageLevel.size()));
        logAnalytics("stage_unlock");
    }
    OnUpdateData();
    OnUnlockedStage();
}

bool AntsGameInfo::IsOpenedStage(int stage) const { return stage < static_cast<int>(_stageLevel.size()); }

std::int32_t AntsGameInfo::GetLastOpenedStage() const { return static_cast<std::int32_t>(_stageLevel.size()) - 1; }

std::int32_t AntsGameInfo::GetOrderNumberOfStage(int numberOfStage) {
    if (const auto* order = _orderOfStages.Find(numberOfStage)) return *order;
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
    _prestige_stepOfLevel.Set(stage, Prestige_getStepOfStage(stage) + 1);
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
    return static_cast<std::int64_t>(QuillonUtils::Time::GetDeltaTimeBetweenCurrentAndTotalSeconds(_timeOfLeave).TotalSeconds());
}
