#include "abtest/ABTest.h"
#include "content/Scenes.h"
#include "core/StartInit.h"
#include "engine/GameObject.h"

namespace content {

void BuildBootScene() {
    auto* root = engine::GameObject::Create("StartInit");
    auto* abtestObject = engine::GameObject::Create("ABTest");
    auto* abtest = abtestObject->AddComponent<ABTest>();
    auto* start = root->AddComponent<StartInit>();
    start->_abtest = abtest;
}

}  // namespace content
