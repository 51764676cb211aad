#include "content/TutorialContent.h"

#include "content/StageOffersContent.h"
#include "factory/Auto.h"
#include "factory/AutoManager.h"
#include "factory/ClawsMover.h"
#include "factory/Factory.h"
#include "factory/FactoryManager.h"
#include "ui/ButtonUpgrade.h"
#include "ui/Tutorial.h"

namespace content {

void BuildTutorial(engine::GameObject& canvas) {
    auto* tutorial = engine::GameObject::Create("Tutorial", &canvas)->AddComponent<Tutorial>();
    auto* claws = canvas.GetComponentInChildren<ClawsMover>(true);
    auto* factory = canvas.GetComponentInChildren<Factory>(true);
    auto* manager = canvas.GetComponentInChildren<FactoryManager>(true);
    auto* trucks = canvas.GetComponentInChildren<AutoManager>(true);
    tutorial->_claws = claws;
    tutorial->_autoManager = trucks;
    // The claws are dragged upwards from the lift's lower part.
    if (claws) tutorial->_handOnClaws = BuildTutorialHand("HandClaws", claws->gameObject(), {0, -250});
    if (factory && factory->_buttonUpgrade) {
        tutorial->_handOnUpgradeFactory = BuildTutorialHand("HandUpgradeFactory", factory->_buttonUpgrade->gameObject(), {0, 0});
    }
    if (manager && manager->_levelUpButton) {
        tutorial->_handOnUpgradeLevel = BuildTutorialHand("HandUpgradeLevel", *manager->_levelUpButton, {0, -10});
    }
    if (trucks && trucks->_auto) tutorial->_handAuto = BuildTutorialHand("HandAuto", trucks->_auto->gameObject(), {0, 0});
}

}  // namespace content
