#include "content/TutorialContent.h"

#include "content/StageOffersContent.h"
#include "engine/anim/AnimationClip.h"
#include "factory/Auto.h"
#include "factory/AutoManager.h"
#include "factory/ClawsMover.h"
#include "factory/Factory.h"
#include "factory/FactoryManager.h"
#include "ui/ButtonUpgrade.h"
#include "windows/Tutorial.h"

namespace content {
namespace {

using engine::Vec2;

Vec2 worldOf(const engine::GameObject& object) { return object.Transform().Position().xy(); }

// Where the truck stops at the factory, in world units: the end of its drive.
Vec2 truckParking(const Auto& truck) {
    Vec2 at = worldOf(truck.gameObject());
    if (const auto& drive = truck._autoToFactory) {
        for (const auto& track : drive->Tracks()) {
            if (track.path.empty() && track.property == engine::AnimatedProperty::PositionX) {
                const auto* parent = truck.gameObject().Parent();
                const float parentX = parent ? worldOf(*parent).x : 0;
                at.x = parentX + track.Evaluate(drive->Length());
            }
        }
    }
    return at;
}

}  // namespace

void BuildTutorial(engine::GameObject& canvas) {
    // The hands that point at the factory's side hang over the stage column's top, so they live here,
    // drawn after the column, at their targets' places on the canvas (this object stands at its origin).
    // The canvas takes its place only when it wakes, so places are taken relative to it.
    auto* object = engine::GameObject::Create("Tutorial", &canvas);
    const Vec2 origin = worldOf(canvas);
    auto onCanvas = [origin](Vec2 world) { return world - origin; };
    auto* tutorial = object->AddComponent<Tutorial>();
    auto* claws = canvas.GetComponentInChildren<ClawsMover>(true);
    auto* factory = canvas.GetComponentInChildren<Factory>(true);
    auto* manager = canvas.GetComponentInChildren<FactoryManager>(true);
    auto* trucks = canvas.GetComponentInChildren<AutoManager>(true);
    tutorial->_claws = claws;
    tutorial->_autoManager = trucks;
    // The claws are dragged upwards from the lift's lower part.
    if (claws)
        tutorial->_handOnClaws =
            BuildTutorialHand("HandClaws", *object, onCanvas(worldOf(claws->gameObject())) + Vec2{0, -250});
    if (factory && factory->_buttonUpgrade) {
        tutorial->_handOnUpgradeFactory =
            BuildTutorialHand("HandUpgradeFactory", *object, onCanvas(worldOf(factory->_buttonUpgrade->gameObject())));
    }
    if (manager && manager->_levelUpButton) {
        tutorial->_handOnUpgradeLevel =
            BuildTutorialHand("HandUpgradeLevel", *object, onCanvas(worldOf(*manager->_levelUpButton)) + Vec2{0, -10});
    }
    // The truck hand shows only while a truck is loading, so it points where the truck stands then.
    if (trucks && trucks->_auto)
        tutorial->_handAuto = BuildTutorialHand("HandAuto", *object, onCanvas(truckParking(*trucks->_auto)));
}

}  // namespace content
