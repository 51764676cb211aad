#include "abtest/ABTestAnt.h"

#include <memory>
#include <variant>

#include "abtest/ABTestDocument.h"
#include "core/GDAnts.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Statics.h"

namespace {

using P = ABTestParameters;
using Member = std::variant<bool P::*, std::int32_t P::*, float P::*>;

struct Entry {
    const char* key;
    Member member;
    bool divisor = false;  // the game divides by it, so 0 or less is refused
};

// The parameters in declaration order, which is the order they are applied and logged in.
const Entry kParameters[] = {
    {"InterstitialsLevelUp", &P::InterstitialsLevelUp},
    {"InterstitialsSellAllBoxes", &P::InterstitialsSellAllBoxes},
    {"InterstitialsSpeedBoost", &P::InterstitialsSpeedBoost},
    {"InterstitialsGoldenAnt", &P::InterstitialsGoldenAnt},
    {"InterstitialsFrequencyInSeconds", &P::InterstitialsFrequencyInSeconds},
    {"InterstitialsDelayInSeconds", &P::InterstitialsDelayInSeconds},
    {"InterstitialsUnlockAtLevel", &P::InterstitialsUnlockAtLevel},
    {"BannerEnabled", &P::BannerEnabled},
    {"LvlReachForDisplay1", &P::LvlReachForDisplay1},
    {"LvlReachForDisplay2", &P::LvlReachForDisplay2},
    {"LvlReachForDisplay3", &P::LvlReachForDisplay3},
    {"RatingPopupDelayInSeconds", &P::RatingPopupDelayInSeconds},
    {"RatingPopupFrequencyInHours", &P::RatingPopupFrequencyInHours},
    {"InABTestsFilter", &P::InABTestsFilter},
    {"XpMultiplier", &P::XpMultiplier, true},
    {"GoldenButtonTop", &P::GoldenButtonTop},
    {"ForcedRVOnBonus", &P::ForcedRVOnBonus},
    {"MultiplierGoldenBonusSecondRVOn", &P::MultiplierGoldenBonusSecondRVOn},
    {"MultiplierGoldenBonusSecondRVValue", &P::MultiplierGoldenBonusSecondRVValue},
    {"GoldenAntBonus", &P::GoldenAntBonus},
    {"GoldenAntBonusStartDelayInSecond", &P::GoldenAntBonusStartDelayInSecond},
    {"GoldenAntBonusFrequencyInSecond", &P::GoldenAntBonusFrequencyInSecond},
    {"GoldenAntBonusShowTimeInSecond", &P::GoldenAntBonusShowTimeInSecond, true},
    {"SpeedBoostBonus", &P::SpeedBoostBonus},
    {"SpeedBoostBonusStartDelayInSecond", &P::SpeedBoostBonusStartDelayInSecond},
    {"SpeedBoostBonusFrequencyInSecond", &P::SpeedBoostBonusFrequencyInSecond},
    {"SpeedBoostBonusShowTimeInSecond", &P::SpeedBoostBonusShowTimeInSecond},
    {"PopupType", &P::PopupType},
    {"PrestigeSystem", &P::PrestigeSystem},
    {"PrestigeSystemType", &P::PrestigeSystemType},
};

ABTest::Setter setterFor(P& target, const Entry& entry) {
    const std::string key = entry.key;
    return std::visit(
        [&target, key, divisor = entry.divisor](auto member) -> ABTest::Setter {
            using T = std::remove_reference_t<decltype(target.*member)>;
            return [&target, key, divisor, member](const ABTest::Json& value) {
                T read;
                if constexpr (std::is_same_v<T, bool>) {
                    read = ABTestDocument::Boolean(value, key);
                } else if constexpr (std::is_same_v<T, float>) {
                    read = ABTestDocument::SingleReal(value, key);
                } else {
                    read = ABTestDocument::TruncatedInteger(value, key);
                }
                if constexpr (!std::is_same_v<T, bool>) {
                    if (divisor && !(read > 0)) return false;
                }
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

ABTest::StoredData& ABTestAnt::getStoredData() { return _ownRecord ? *_ownRecord : GDAnts::Data().ABTestStoredData; }

float ABTestAnt::GoldenAntAnimationSpeed() const {
    const std::int32_t showTime = _p.GoldenAntBonusShowTimeInSecond;
    return showTime > 0 ? 16.0f / static_cast<float>(showTime) : 1.0f;
}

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
    if (!*copy) {
        *copy = std::make_unique<ABTestAnt>();
        // Quietly: a tool or test without the assets folder reads false and 0.
        (*copy)->_p = loadBuiltIn(false);
    }
    return **copy;
}

void ABTestAnt::ResetStandBy() { standBy()._p = BuiltInParameters(); }

ABTestAnt* ABTestAnt::Instance() {
    if (auto* running = dynamic_cast<ABTestAnt*>(ABTest::Instance())) return running;
    return &standBy();
}
