// The A/B document, as a server sends it or a save keeps it: whatever it holds, taking it in either
// refuses it with an error (on which the engine rolls back) or leaves the divisors above 0, for the
// defaults alone and with the document's first test over them.
#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "abtest/ABTestAnt.h"
#include "engine/JsonInput.h"

namespace {

void takeIn(const std::string& document, const std::string& test) {
    try {
        const ABTestParameters p = ABTestAnt::ParametersOf(document, test);
        fuzz::Require(std::isfinite(p.XpMultiplier) && p.XpMultiplier > 0);
        fuzz::Require(p.GoldenAntBonusShowTimeInSecond > 0);
        fuzz::Require(std::isfinite(p.RatingPopupFrequencyInHours));
        fuzz::Require(std::isfinite(p.MultiplierGoldenBonusSecondRVValue));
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
