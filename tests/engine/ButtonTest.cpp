// A button's tint follows the canvas groups above it from one frame to the next, however many groups
// there are and wherever they forbid interaction.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/WorldFixture.h"

namespace {

using engine::CanvasGroup;
using engine::GameObject;

class ButtonTest : public tw::test::WorldFixture {
protected:
    GameObject* window = GameObject::Create("Window");
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    GameObject* panel = GameObject::Create("Panel", window);
    engine::Image* picture = GameObject::Create("Button", panel)->AddComponent<engine::Image>();
    engine::Button* button = picture->gameObject().AddComponent<engine::Button>();

    bool tintedDisabled() {
        Step(0.001);
        return picture->Tint() == button->DisabledColor();
    }
};

TEST_F(ButtonTest, TintFollowsTheGroupsAboveIt) {
    EXPECT_FALSE(tintedDisabled());
    auto* above = window->AddComponent<CanvasGroup>();
    auto* besides = elsewhere->AddComponent<CanvasGroup>();
    besides->SetInteractable(false);
    EXPECT_FALSE(tintedDisabled()) << "a group that is not above the button leaves it alone";
    EXPECT_TRUE(button->IsInteractable());

    above->SetInteractable(false);
    EXPECT_TRUE(tintedDisabled());
    EXPECT_FALSE(button->IsInteractable());
    auto* inner = panel->AddComponent<CanvasGroup>();
    inner->SetInteractable(false);
    above->SetInteractable(true);
    EXPECT_TRUE(tintedDisabled()) << "any group above forbids";
    inner->SetEnabled(false);
    EXPECT_FALSE(tintedDisabled()) << "a disabled group has no say";

    above->SetInteractable(false);
    engine::World::Destroy(above);
    engine::World::Destroy(elsewhere);
    Step(0.001);
    EXPECT_FALSE(tintedDisabled()) << "destroyed groups have no say";
    inner->SetEnabled(true);
    EXPECT_TRUE(tintedDisabled());
}

TEST_F(ButtonTest, PassedFramesEndWithTheTintOfTheirLastFrame) {
    auto* above = window->AddComponent<CanvasGroup>();
    StepFrames(2);  // until a fixed step has found what has no FixedUpdate
    auto& world = engine::World::Get();
    EXPECT_EQ(world.PassIdleFrames(1.0 / 60, 100), 100) << "a button's tint holds no frame up";
    above->SetInteractable(false);
    EXPECT_EQ(world.PassIdleFrames(1.0 / 60, 100), 100);
    EXPECT_EQ(picture->Tint(), button->DisabledColor());
}

TEST_F(ButtonTest, TintsTheGraphicThatIsFirstOnItsObjectAtTheTime) {
    auto* second = picture->gameObject().AddComponent<engine::Image>();
    button->SetInteractable(false);
    EXPECT_EQ(picture->Tint(), button->DisabledColor());
    engine::World::Destroy(picture);
    Step(0.001);
    button->SetInteractable(true);
    EXPECT_EQ(second->Tint(), button->NormalColor());
}

}  // namespace
