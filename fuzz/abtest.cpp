// The A/B document, as a server sends it or a save keeps it: whatever it holds, taking it in either
// refuses it with an error (on which the engine rolls back) or leaves every number in its range (the
// divisors above 0, no wait negative), for the defaults alone and with the document's first test over them.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "abtest/ABTestAnt.h"
#include "engine/JsonInput.h"

namespace {

void takeIn(const std::string& document, const std::string& test) {
    try {
        const ABTestParameters p = ABTestAnt::ParametersOf(document, test);
        fuzz::Require(p.XpMultiplier >= 0.01f && p.XpMultiplier <= 100);
        fuzz::Require(p.GoldenAntBonusShowTimeInSecond >= 2 && p.GoldenAntBonusShowTimeInSecond <= 120);
        fuzz::Require(p.RatingPopupFrequencyInHours >= 0 && p.RatingPopupFrequencyInHours <= 8760);
        fuzz::Require(p.MultiplierGoldenBonusSecondRVValue >= 0.1f && p.MultiplierGoldenBonusSecondRVValue <= 12);
        for (const std::int32_t wait :
             {p.InterstitialsFrequencyInSeconds, p.InterstitialsDelayInSeconds, p.RatingPopupDelayInSeconds,
              p.GoldenAntBonusStartDelayInSecond, p.SpeedBoostBonusStartDelayInSecond}) {
            fuzz::Require(wait >= 0 && wait <= 86400);
        }
        fuzz::Require(p.GoldenAntBonusFrequencyInSecond >= 10 && p.SpeedBoostBonusFrequencyInSecond >= 10);
    } catch (const std::exception&) {
        // Refused: the engine restores the previous cache.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    fuzz::QuietLog();
    const std::string document(fuzz::Text(bytes, size));
    takeIn(document, "");
    std::string why;
    if (auto json = engine::ParseJson<ABTest::Json>(document, why)) {
        auto tests = json->find(ABTest::NameRootTest);
        if (tests != json->end() && tests->is_object() && !tests->empty()) takeIn(document, tests->begin().key());
    }
    return 0;
}
