/*
 * Binds the JSON keys of the A/B document to the fields of ABTestParameters and answers which copy
 * of those values the game reads. Each table entry becomes a setter that reads a JSON value by the
 * field's type, checks its range and stores it in one instance's _p. The built-in values take the
 * same route: ParametersOf runs a scratch engine over a record of its own and copies its _p out.
 * Instance() prefers the running engine and otherwise falls back to one lazily created stand-by
 * object.
 */
#include "abtest/ABTestAnt.h"

#include <memory>
#include <variant>

#include "abtest/ABTestDocument.h"
#include "core/GDAnts.h"
#include "core/ProgressLimits.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Static.h"

namespace {

using P = ABTestParameters;
using Member = std::variant<bool P::*, std::int32_t P::*, float P::*>;

// The variant keeps the field's type beside its key, so setterFor can choose the matching reader.
// Boolean entries leave min and max at 0 because the range check skips them; a numeric entry
// without a range would accept nothing but 0.
struct Entry {
    const char* key;
    Member member;
    // A number outside [min, max] counts as missing, so the built-in value applies: the game divides by
    // some of them, waits on others, and none of them can take any value a document might hold.
    double min = 0;
    double max = 0;
};

// 86400, for entries measured in seconds. RatingPopupFrequencyInHours writes its bound in hours
// instead, 24 * 365 = 8760.
constexpr double kDay = 24 * 60 * 60;
constexpr double kLevel = ProgressLimits::MaxGameLevel;

// The parameters in declaration order, which is the order they are applied and logged in. The ranges
// leave a designer room on both sides of the built-in values; README lists them.
const Entry kParameters[] = {
    {"InterstitialsLevelUp", &P::InterstitialsLevelUp},
    {"InterstitialsSellAllBoxes", &P::InterstitialsSellAllBoxes},
    {"InterstitialsSpeedBoost", &P::InterstitialsSpeedBoost},
    {"InterstitialsGoldenAnt", &P::InterstitialsGoldenAnt},
    {"InterstitialsFrequencyInSeconds", &P::InterstitialsFrequencyInSeconds, 0, kDay},
    {"InterstitialsDelayInSeconds", &P::InterstitialsDelayInSeconds, 0, kDay},
    {"InterstitialsUnlockAtLevel", &P::InterstitialsUnlockAtLevel, 0, kLevel},
    {"BannerEnabled", &P::BannerEnabled},
    {"LvlReachForDisplay1", &P::LvlReachForDisplay1, 0, kLevel},
    {"LvlReachForDisplay2", &P::LvlReachForDisplay2, 0, kLevel},
    {"LvlReachForDisplay3", &P::LvlReachForDisplay3, 0, kLevel},
    {"RatingPopupDelayInSeconds", &P::RatingPopupDelayInSeconds, 0, kDay},
    {"RatingPopupFrequencyInHours", &P::RatingPopupFrequencyInHours, 0, 24 * 365},
    {"InABTestsFilter", &P::InABTestsFilter, 0, 100},
    {"XpMultiplier", &P::XpMultiplier, 0.01, 100},
    {"GoldenButtonTop", &P::GoldenButtonTop},
    {"ForcedRVOnBonus", &P::ForcedRVOnBonus},
    {"MultiplierGoldenBonusSecondRVOn", &P::MultiplierGoldenBonusSecondRVOn},
    {"MultiplierGoldenBonusSecondRVValue", &P::MultiplierGoldenBonusSecondRVValue, 0.1, 12},
    {"GoldenAntBonus", &P::GoldenAntBonus},
    {"GoldenAntBonusStartDelayInSecond", &P::GoldenAntBonusStartDelayInSecond, 0, kDay},
    {"GoldenAntBonusFrequencyInSecond", &P::GoldenAntBonusFrequencyInSecond, 10, kDay},
    {"GoldenAntBonusShowTimeInSecond", &P::GoldenAntBonusShowTimeInSecond, 2, 120},
    {"SpeedBoostBonus", &P::SpeedBoostBonus},
    {"SpeedBoostBonusStartDelayInSecond", &P::SpeedBoostBonusStartDelayInSecond, 0, kDay},
    {"SpeedBoostBonusFrequencyInSecond", &P::SpeedBoostBonusFrequencyInSecond, 10, kDay},
    {"SpeedBoostBonusShowTimeInSecond", &P::SpeedBoostBonusShowTimeInSecond, 5, 600},
    {"PopupType", &P::PopupType, 0, 9},
    {"PrestigeSystem", &P::PrestigeSystem},
    {"PrestigeSystemType", &P::PrestigeSystemType, 0, 9},
};

// The setter keeps a reference to target, so it must not be used after the instance owning that
// struct is gone. The key is copied into a string for the readers' error messages.
ABTest::Setter setterFor(P& target, const Entry& entry) {
    const std::string key = entry.key;
    return std::visit(
        [&target, key, min = entry.min, max = entry.max](auto member) -> ABTest::Setter {
            using T = std::remove_reference_t<decltype(target.*member)>;
            return [&target, key, min, max, member](const ABTest::Json& value) {
                T read;
                if constexpr (std::is_same_v<T, bool>) {
                    read = ABTestDocument::Boolean(value, key);
                } else if constexpr (std::is_same_v<T, float>) {
                    read = ABTestDocument::SingleReal(value, key);
                } else {
                    read = ABTestDocument::TruncatedInteger(value, key);
                }
                // The range is applied after truncation: for GoldenAntBonusShowTimeInSecond, 120.9
                // becomes 120 and passes, while 1.9 becomes 1 and is refused. A refusal returns
                // false, whereas a wrong JSON type has already thrown in the reader.
                if constexpr (!std::is_same_v<T, bool>) {
                    // In the parameter's own type: 0.01 as a float lies just below the double 0.01.
                    if (!(read >= static_cast<T>(min) && read <= static_cast<T>(max))) return false;
                }
                // Reached only when every check has passed, so a refused value leaves the field as
                // it was.
                target.*member = read;
                return true;
            };
        },
        entry.member);
}

}  // namespace

ABTest::Values ABTestAnt::initValues() {
    Values values;
    for (const Entry& entry : kParameters) values.emplace_back(entry.key, setterFor(_p, entry));
    return values;
}

// A scratch copy works on its own record here, which keeps ParametersOf away from the saved game.
ABTest::StoredData& ABTestAnt::getStoredData() { return _ownRecord ? *_ownRecord : GDAnts::Data().ABTestStoredData; }

// A show time of 32 gives 0.5 and one of 8 gives 2. The test also avoids a division by the 0 that
// stands before a document is applied.
float ABTestAnt::GoldenAntAnimationSpeed() const {
    const std::int32_t showTime = _p.GoldenAntBonusShowTimeInSecond;
    return showTime > 0 ? 16.0f / static_cast<float>(showTime) : 1.0f;
}

// The record must be attached before the two engine steps run, because until then getStoredData
// answers with the saved game's record. The result is returned by value, so nothing refers to the
// locals afterwards.
ABTestParameters ABTestAnt::ParametersOf(const std::string& document, const std::string& runningTest) {
    ABTestAnt scratch;
    StoredData record;
    record.CacheAbTestJson = document;
    record.NameRunningAbTest = runningTest;
    scratch._quiet = true;
    scratch._ownRecord = &record;
    scratch.prepareValues();
    scratch.setValues();
    return scratch._p;
}

ABTestParameters ABTestAnt::BuiltInParameters() { return loadBuiltIn(true); }

// The missing file is thrown inside the try block so that it shares one handler with an unusable
// document; both end in a default-constructed struct. Any platform other than Android reads the
// iOS document.
ABTestParameters ABTestAnt::loadBuiltIn(bool reportErrors) {
    const std::string name = engine::Device::IsAndroid() ? kJsonDefaultAndroid : kJsonDefaultIOS;
    const auto text = engine::Resources::ReadText(name);
    try {
        if (!text) throw std::runtime_error("the RESOURCE JSON (" + name + ") is missing");
        return ParametersOf(*text);
    } catch (const std::exception& error) {
        if (reportErrors) {
            engine::Log::Error(std::string("ZandrilJsonLoader>> ERROR: The RESOURCE JSON cannot be applied: ") +
                               error.what());
        }
        return {};
    }
}

ABTestAnt& ABTestAnt::standBy() {
    static engine::Static<std::unique_ptr<ABTestAnt>> copy(engine::StaticScope::Process, "ABTestAnt stand-by");
    // The object is stored before its values are loaded, so a nested call during the load would
    // find it instead of starting another load.
    if (!*copy) {
        *copy = std::make_unique<ABTestAnt>();
        // Quietly: a tool or test without the assets folder reads false and 0.
        (*copy)->_p = loadBuiltIn(false);
    }
    return **copy;
}

// Assigns into the existing object, so pointers already obtained from Instance() see the new
// values. Unlike the first quiet load, this one logs a failure.
void ABTestAnt::ResetStandBy() { standBy()._p = BuiltInParameters(); }

// Never null. A pointer taken while the stand-by serves keeps pointing at it after an engine
// starts, so ask again rather than store it across the boot.
ABTestAnt* ABTestAnt::Instance() {
    if (auto* running = dynamic_cast<ABTestAnt*>(ABTest::Instance())) return running;
    return &standBy();
}
