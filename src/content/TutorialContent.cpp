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
Vec2 sizeOf(const engine::GameObject& object) { return object.Transform().sizeDelta; }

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
    // The hands that point at the factory's side live here, drawn after the factory, the road and the
    // column, at their targets' places on the canvas (this object stands at its origin).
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
        const auto& button = factory->_buttonUpgrade->gameObject();
        tutorial->_handOnUpgradeFactory =
            BuildTutorialHand("HandUpgradeFactory", *object, onCanvas(HandTipUnder(worldOf(button), sizeOf(button))));
    }
    if (manager && manager->_levelUpButton) {
        const auto& button = *manager->_levelUpButton;
        tutorial->_handOnUpgradeLevel =
            BuildTutorialHand("HandUpgradeLevel", *object, onCanvas(HandTipUnder(worldOf(button), sizeOf(button))));
    }
    // The truck hand shows only while a truck is loading, so it points where the truck stands then, from
    // its front, clear of the count of boxes written on it.
    if (trucks && trucks->_auto) {
        const auto& truck = trucks->_auto->gameObject();
        tutorial->_handAuto = BuildTutorialHand("HandAuto", *object,
                                                onCanvas(HandTipRightOf(truckParking(*trucks->_auto), sizeOf(truck))));
    }
}

}  // namespace content
