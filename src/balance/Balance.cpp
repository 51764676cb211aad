#include "balance/Balance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "abtest/ABTestAnt.h"
#include "core/GDAnts.h"
#include "core/ListExtension.h"
#include "core/ProgressLimits.h"
#include "engine/JsonInput.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Resources.h"

namespace {

using nlohmann::json;

// A member the asset cannot mean: the whole asset is refused rather than half taken in.
struct MalformedAsset : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::int32_t readInt(const json& value, const std::string& name) {
    if (!value.is_number_integer()) throw MalformedAsset(name + " is not an integer");
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                          : std::in_range<std::int32_t>(value.get<std::int64_t>());
    if (!fits) throw MalformedAsset(name + " is out of range");
    return value.get<std::int32_t>();
}

float readFloat(const json& value, const std::string& name) {
    if (!value.is_number()) throw MalformedAsset(name + " is not a number");
    // Beyond the float range the conversion is undefined.
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        throw MalformedAsset(name + " is out of range");
    }
    return static_cast<float>(number);
}

// The range a tuned value really has: positive where it divides or counts, and capped where a larger one
// would only stall the game (thousands of ants) or leave the range of the saved levels.
struct Range {
    double low;
    double high;
    bool Holds(double value) const { return value >= low && value <= high; }
    std::string Text() const {
        char text[64];
        std::snprintf(text, sizeof text, "%g to %g", low, high);
        return text;
    }
};

constexpr Range kStageLevels{1, ProgressLimits::MaxStageLevel};
constexpr Range kFactoryLevels{1, ProgressLimits::MaxFactoryLevel};
constexpr Range kSeconds{0.05, 3600};
constexpr Range kWaitSeconds{0, 3600};
constexpr Range kAnts{1, 100};
constexpr Range kCapacity{1, 1000};
constexpr Range kLiftSpeed{1, 100000};
constexpr Range kTrucks{1, 10};
constexpr Range kSpeedFactor{0.05, 100};
constexpr Range kTableLevels{0, ProgressLimits::MaxFactoryLevel};

// Each reader takes the member in, or throws MalformedAsset; false when a table was refused.
bool read(const json& value, const std::string& name, std::int32_t& target) {
    target = readInt(value, name);
    return true;
}

bool read(const json& value, const std::string& name, float& target) {
    target = readFloat(value, name);
    return true;
}

template <typename Pair>
bool read(const json& value, const std::string& name, std::vector<Pair>& target) {
    if (!value.is_array()) throw MalformedAsset(name + " is not a list");
    std::vector<Pair> table;
    for (const auto& element : value) {
        if (!element.is_object() || !element.contains("IndexLevel") || !element.contains("Value")) {
            throw MalformedAsset(name + " holds an entry without IndexLevel and Value");
        }
        Pair pair;
        pair.IndexLevel = readInt(element.at("IndexLevel"), name + ".IndexLevel");
        read(element.at("Value"), name + ".Value", pair.Value);
        table.push_back(pair);
    }
    // The lookups read the first and last pairs and walk the levels in order.
    const bool ascending = std::adjacent_find(table.begin(), table.end(), [](const Pair& a, const Pair& b) {
                               return a.IndexLevel >= b.IndexLevel;
                           }) == table.end();
    if (table.empty() || !ascending) {
        engine::Log::Error("Balance>> table " + name +
                           " needs at least one pair with strictly ascending levels; it keeps its values");
        return false;
    }
    target = std::move(table);
    return true;
}

// The value of the last pair at or below the level; below the table, the first pair's.
std::int32_t stepLookup(const std::vector<Balance::BalancePair>& table, int level) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].IndexLevel == level) return table[i].Value;
        if (table[i].IndexLevel > level) return table[i == 0 ? 0 : i - 1].Value;
    }
    return ListExtension::Back(table).Value;
}

// Straight between the pairs around the level; flat below and beyond the table.
float interpolatedLookup(const std::vector<Balance::BalancePairFloat>& table, int level) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].IndexLevel == level) return table[i].Value;
        if (table[i].IndexLevel > level) {
            if (i == 0) return table[i].Value;
            const auto& a = table[i - 1];
            const auto& b = table[i];
            const float t = static_cast<float>(level - a.IndexLevel) / static_cast<float>(b.IndexLevel - a.IndexLevel);
            return engine::Lerp(a.Value, b.Value, t);
        }
    }
    return ListExtension::Back(table).Value;
}

double powerOfTen(int exponent) { return std::pow(10.0, exponent); }

// B(s): every stage is worth ten times the one above it.
double stageBasePrice(int stage) { return 4.0 * powerOfTen(stage + 1); }

AntsGameInfo& progress() { return GDAnts::Data().GameInfo; }
bool prestigeOn() { return ABTestAnt::Instance()->UsePrestigeSystem_1(); }

}  // namespace

// The asset may leave out any table, and a lookup needs a pair to read, so each table starts with the
// factory's level-0 value instead of empty.
Balance::Balance()
    : _numberOfTrucks{{0, 1}}, _capacityOfTrucks{{0, 3}}, _xSpeedAuto{{0, 1.0f}}, _xSpeedAutoWait{{0, 1.0f}} {}

bool Balance::Load(std::string_view text) {
    std::string why;
    const auto parsed = engine::ParseJson(text, why);
    if (!parsed || !parsed->is_object()) {
        engine::Log::Error("Balance>> the balance asset is not a JSON object (" +
                           (parsed ? "it is another value" : why) + "); nothing was taken in");
        return false;
    }
    const json& document = *parsed;
    Balance loaded = *this;
    bool complete = true;
    try {
        Fields(loaded, [&](const std::string& name, auto& target) {
            const auto member = document.find(name);
            if (member == document.end()) return;
            if (!read(*member, name, target)) complete = false;
        });
    } catch (const MalformedAsset& error) {
        engine::Log::Error(std::string("Balance>> the balance asset is malformed: ") + error.what() +
                           "; nothing was taken in");
        return false;
    }

    // A value out of its range is refused alone, like a table out of order: it keeps its value.
    const auto refuse = [&](const char* name, const Range& range) {
        engine::Log::Error(std::string("Balance>> ") + name + " must lie in " + range.Text() + "; it keeps its value");
        complete = false;
    };
    const auto check = [&](auto Balance::*member, const char* name, const Range& range) {
        if (range.Holds(static_cast<double>(loaded.*member))) return;
        refuse(name, range);
        loaded.*member = this->*member;
    };
    const auto checkTable = [&](auto Balance::*member, const char* name, const Range& values) {
        const auto& table = loaded.*member;
        const bool holds = std::all_of(table.begin(), table.end(), [&](const auto& pair) {
            return kTableLevels.Holds(pair.IndexLevel) && values.Holds(static_cast<double>(pair.Value));
        });
        if (holds) return;
        refuse(name, values);
        loaded.*member = this->*member;
    };
    check(&Balance::_numberOfLevelsInStage, "_numberOfLevelsInStage", kStageLevels);
    check(&Balance::_numberOfLevelsForFactory, "_numberOfLevelsForFactory", kFactoryLevels);
    check(&Balance::_timeOneSideAntMin, "_timeOneSideAntMin", kSeconds);
    check(&Balance::_timeOneSideAntMax, "_timeOneSideAntMax", kSeconds);
    check(&Balance::_numberOfAntsMin, "_numberOfAntsMin", kAnts);
    check(&Balance::_numberOfAntsMax, "_numberOfAntsMax", kAnts);
    check(&Balance::_capacityBoxMin, "_capacityBoxMin", kCapacity);
    check(&Balance::_capacityBoxMax, "_capacityBoxMax", kCapacity);
    check(&Balance::_speedOfLiftMin, "_speedOfLiftMin", kLiftSpeed);
    check(&Balance::_speedOfLiftMax, "_speedOfLiftMax", kLiftSpeed);
    check(&Balance::_startTimeWaitOfTruck, "_startTimeWaitOfTruck", kWaitSeconds);
    checkTable(&Balance::_numberOfTrucks, "_numberOfTrucks", kTrucks);
    checkTable(&Balance::_capacityOfTrucks, "_capacityOfTrucks", kCapacity);
    checkTable(&Balance::_xSpeedAuto, "_xSpeedAuto", kSpeedFactor);
    checkTable(&Balance::_xSpeedAutoWait, "_xSpeedAutoWait", kSpeedFactor);
    *this = loaded;
    return complete;
}

bool Balance::LoadFromAsset() {
    const auto text = engine::Resources::ReadText("balance.json");
    if (!text) {
        engine::Log::Error("Balance>> no balance asset \"balance.json\"; the built-in values stay");
        return false;
    }
    return Load(*text);
}

void Balance::Init() {
    recountPrestige();
    _onProgress.handle = progress().OnUpdateData.Listen([this] { recountPrestige(); });
}

void Balance::recountPrestige() {
    auto& info = progress();
    _prestige_numberOfResets = info.Prestige_getNumberOfResets();
    info.SetCurrentMoney(info.CurrentMoney());
}

double Balance::prestigeFactor(int stage) const {
    return prestigeOn() ? std::pow(2.0, progress().Prestige_getStepOfStage(stage)) : 1.0;
}

float Balance::stageFraction(int level) const {
    return static_cast<float>(level) / static_cast<float>(_numberOfLevelsInStage);
}

float Balance::factoryFraction(int level) const {
    return static_cast<float>(level) / static_cast<float>(_numberOfLevelsForFactory);
}

std::int32_t Balance::GetCurrentLevelOfStage(int stage) const { return progress().GetLevel(stage); }
std::int32_t Balance::GetNumberLevelInStage() const { return _numberOfLevelsInStage; }

bool Balance::IsAvailableStageUpgrade(int stage) const {
    const auto level = GetCurrentLevelOfStage(stage);
    return level >= 0 && level < _numberOfLevelsInStage;
}

double Balance::GetPriceUpgradeStage(int stage) const {
    return GetPriceUpgradeStage(stage, GetCurrentLevelOfStage(stage));
}

double Balance::GetPriceUpgradeStage(int stage, int level) const {
    return stageBasePrice(stage) * (stage + 1) * (static_cast<double>(level) + 1) * prestigeFactor(stage);
}

double Balance::GetValueOfSubject(int stage) const { return GetValueOfSubject(stage, GetCurrentLevelOfStage(stage)); }

double Balance::GetValueOfSubject(int stage, int level) const {
    const double levelFactor = 0.75 + 0.25 * (std::min(_numberOfLevelsInStage, level) + 1);
    return stageBasePrice(stage) * levelFactor * 0.5 * 0.5 * prestigeFactor(stage);
}

std::int32_t Balance::GetNumberOfAnts(int stage) const { return GetNumberOfAnts(stage, GetCurrentLevelOfStage(stage)); }

std::int32_t Balance::GetNumberOfAnts(int /*stage*/, int level) const {
    // The first upgrade adds an ant whatever the interpolation gives, so it always shows.
    if (level == 0) return 1;
    if (level == 1) return 2;
    const auto ants = static_cast<std::int32_t>(
        engine::Lerp(static_cast<float>(_numberOfAntsMin), static_cast<float>(_numberOfAntsMax), stageFraction(level)));
    return std::max(2, ants);
}

float Balance::GetAntWayTime(int stage) const { return GetAntWayTime(stage, GetCurrentLevelOfStage(stage)); }

float Balance::GetAntWayTime(int /*stage*/, int level) const {
    return engine::Lerp(_timeOneSideAntMin, _timeOneSideAntMax, stageFraction(level));
}

std::int32_t Balance::GetSpeedOfAntsInPercent(int stage, int level) const {
    return static_cast<std::int32_t>(_timeOneSideAntMin / GetAntWayTime(stage, level) * 100.0f);
}

std::int32_t Balance::GetCapacityOfBox(int stage) const {
    return GetCapacityOfBox(stage, GetCurrentLevelOfStage(stage));
}

std::int32_t Balance::GetCapacityOfBox(int /*stage*/, int level) const {
    return static_cast<std::int32_t>(
        engine::Lerp(static_cast<float>(_capacityBoxMin), static_cast<float>(_capacityBoxMax), stageFraction(level)));
}

std::int32_t Balance::GetLevelForOpenStage(int stage) const { return 5 * stage; }

std::int32_t Balance::GetLevelOfFactory() const { return progress().CurrentFactoryLevel(); }
std::int32_t Balance::GetNumberOfLevelsForFactory() const { return _numberOfLevelsForFactory; }

double Balance::GetPriceUpgradeOfFactory(int forLevel) const {
    // Within each ten levels the price climbs this curve, and each ten levels cost ten times the last.
    static constexpr std::array<int, 10> kSteps{10, 12, 15, 18, 24, 35, 46, 58, 71, 85};
    // No level lies below 0; asked for one (a level read from a damaged save), the first step answers.
    forLevel = std::max(forLevel, 0);
    const double x = kSteps[static_cast<std::size_t>(forLevel % 10)] * powerOfTen(forLevel / 10 + 1);
    // The first two upgrades come cheap, within reach of a new player's first boxes.
    return (forLevel == 1 || forLevel == 2) ? 0.5 * x : 1.5 * x;
}

std::int32_t Balance::GetNumberOfTrucks() const { return GetNumberOfTrucks(GetLevelOfFactory()); }
std::int32_t Balance::GetNumberOfTrucks(int level) const { return stepLookup(_numberOfTrucks, level); }
std::int32_t Balance::GetCapacityOfTruck() const { return GetCapacityOfTruck(GetLevelOfFactory()); }
std::int32_t Balance::GetCapacityOfTruck(int level) const { return stepLookup(_capacityOfTrucks, level); }
float Balance::GetXSpeedOfTruck() const { return GetXSpeedOfTruck(GetLevelOfFactory()); }
float Balance::GetXSpeedOfTruck(int level) const { return interpolatedLookup(_xSpeedAuto, level); }
float Balance::GetXSpeedOfTruckForWaitTime(int level) const { return interpolatedLookup(_xSpeedAutoWait, level); }

float Balance::GetWaitTimeOfTruck() const {
    return static_cast<float>(_startTimeWaitOfTruck) / GetXSpeedOfTruckForWaitTime(GetLevelOfFactory());
}

std::int32_t Balance::GetXSpeedOfTruckInPercents(int level) const { return 100 + 2 * level; }

float Balance::GetSpeedOfLift() const { return GetSpeedOfLift(GetLevelOfFactory()); }

float Balance::GetSpeedOfLift(int level) const {
    return engine::Lerp(_speedOfLiftMin, _speedOfLiftMax, factoryFraction(level));
}

std::int32_t Balance::GetSpeedOfLiftInPercents(int level) const {
    const float shown = engine::Lerp(_speedOfLiftMin, 2.0f * _speedOfLiftMax, factoryFraction(level));
    return static_cast<std::int32_t>(shown / _speedOfLiftMin * 100.0f);
}

double Balance::GetLevelNeedMoney(int gameLevel) const {
    // Every five levels (one stage) the scale grows tenfold, in step with the stages' incomes; within
    // the five the price rises with the level and with its place among them.
    const int q = gameLevel / 5;
    const int r = gameLevel - 5 * q;
    const std::int32_t m = r != 0 ? 2 * r : 1;
    // In 64 bits: in 32 the product leaves the range far beyond every real level (ProgressLimits).
    const std::int64_t steps = 2 * static_cast<std::int64_t>(gameLevel) * m;
    // A divisor that is not positive (no document applied yet) would make every level free or endless.
    const float multiplier = ABTestAnt::Instance()->XpMultiplier();
    const double divisor = std::isfinite(multiplier) && multiplier > 0 ? static_cast<double>(multiplier) : 1.0;
    return powerOfTen(q + 2) * static_cast<double>(steps) / divisor;
}

double Balance::GetMultiplierForPrestigeSystem() const {
    return prestigeOn() ? 1.0 + 0.02 * _prestige_numberOfResets : 1.0;
}
