#pragma once
// A/B parameters for tests. Before a boot, ABTestAnt::Instance() is the stand-by copy; these helpers
// edit what every reader sees and put the built-in values of the source tree's assets back.
#include <optional>
#include <string>

#include "abtest/ABTestAnt.h"
#include "engine/DataFolder.h"

namespace tw::test {

// The values of the bundled built-in document (desktop), whatever assets folder is set.
inline ABTestParameters BuiltInABParameters() {
    const auto text = engine::DataFolder::ReadText(std::string(TW_ASSETS_DIR) + "/abtest/tunnel_works.json");
    return ABTestAnt::ParametersOf(text.value_or("{}"));
}

inline void ResetABParameters() { ABTestAnt::Instance()->SetParameters(BuiltInABParameters()); }

// Sets one parameter: SetABParameter(&ABTestParameters::XpMultiplier, 2.0f).
template <typename T>
void SetABParameter(T ABTestParameters::*member, T value) {
    ABTestParameters parameters = ABTestAnt::Instance()->Parameters();
    parameters.*member = value;
    ABTestAnt::Instance()->SetParameters(parameters);
}

}  // namespace tw::test
