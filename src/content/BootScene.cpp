#include "abtest/ABTestAnt.h"
#include "content/AdsBanner.h"
#include "content/Scenes.h"
#include "core/QuillonRandom.h"
#include "director/StartInit.h"
#include "engine/GameObject.h"
#include "engine/MainThreadDispatcher.h"
#include "platform/SimulatedMediationSdk.h"

namespace content {

void BuildBootScene() {
    auto* root = engine::GameObject::Create("StartInit");
    // The engine lives on across scene loads and initialises once per process: a boot scene loaded again
    // is wired to the running one.
    ABTest* abtest = ABTest::Instance();
    if (!abtest) abtest = engine::GameObject::Create("ABTest")->AddComponent<ABTestAnt>();
    // Kept across scene loads: outside services answer through it for the whole run.
    engine::MainThreadDispatcher::Ensure();
    // The simulated mediation draws from the game's seeded source, so a seeded run is repeatable.
    platform::SimulatedMediationSdk::SetRandomSource([] { return QuillonUtils::Random::Value(); });
    FollowAdsBanner();
    auto* start = root->AddComponent<StartInit>();
    start->_abtest = abtest;
}

}  // namespace content
