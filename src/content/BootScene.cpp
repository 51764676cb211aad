#include "abtest/ABTestAnt.h"
#include "content/Scenes.h"
#include "director/StartInit.h"
#include "engine/GameObject.h"

namespace content {

void BuildBootScene() {
    auto* root = engine::GameObject::Create("StartInit");
    // The engine lives on across scene loads and initialises once per process: a boot scene loaded again
    // is wired to the running one.
    ABTest* abtest = ABTest::Instance();
    if (!abtest) abtest = engine::GameObject::Create("ABTest")->AddComponent<ABTestAnt>();
    auto* start = root->AddComponent<StartInit>();
    start->_abtest = abtest;
}

}  // namespace content
