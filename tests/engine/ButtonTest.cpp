// A button's tint follows the canvas groups above it from one frame to the next, however many groups
// there are and wherever they forbid interaction.
#include <gtest/gtest.h>

#include <functional>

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
    // Members are built in this order, so each parent exists before its children. Elsewhere stands
    // beside Window, not above the button.
    GameObject* window = GameObject::Create("Window");
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    GameObject* panel = GameObject::Create("Panel", window);
    engine::Image* picture = GameObject::Create("Button", panel)->AddComponent<engine::Image>();
    engine::Button* button = picture->gameObject().AddComponent<engine::Button>();

    // Runs a frame first, because a change to a group shows in the tint of the next frame.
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
    // inner forbids before above allows again, so the disabled tint then has to come from the
    // nearer group alone.
    inner->SetInteractable(false);
    above->SetInteractable(true);
    EXPECT_TRUE(tintedDisabled()) << "any group above forbids";
    inner->SetEnabled(false);
    EXPECT_FALSE(tintedDisabled()) << "a disabled group has no say";

    // above is destroyed while it forbids, so a leftover trace of it would keep the tint disabled.
    above->SetInteractable(false);
    engine::World::Destroy(above);
    engine::World::Destroy(elsewhere);
    Step(0.001);
    EXPECT_FALSE(tintedDisabled()) << "destroyed groups have no say";
    // inner kept its setting while it was disabled, so enabling it is enough to forbid again.
    inner->SetEnabled(true);
    EXPECT_TRUE(tintedDisabled());
}

TEST_F(ButtonTest, PassedFramesEndWithTheTintOfTheirLastFrame) {
    auto* above = window->AddComponent<CanvasGroup>();
    StepFrames(2);  // until a fixed step has found what has no FixedUpdate
    auto& world = engine::World::Get();
    EXPECT_EQ(world.PassIdleFrames(1.0 / 60, 100), 100) << "a button's tint holds no frame up";
    // No ordinary step follows, so the passed frames themselves have to leave the new tint behind.
    above->SetInteractable(false);
    EXPECT_EQ(world.PassIdleFrames(1.0 / 60, 100), 100);
    EXPECT_EQ(picture->Tint(), button->DisabledColor());
}

TEST_F(ButtonTest, TintsTheGraphicThatIsFirstOnItsObjectAtTheTime) {
    auto* second = picture->gameObject().AddComponent<engine::Image>();
    // The button was given no target, so it tints the first image on its own object. The tint is
    // checked without a frame in between: SetInteractable has to apply it at once.
    button->SetInteractable(false);
    EXPECT_EQ(picture->Tint(), button->DisabledColor());
    engine::World::Destroy(picture);
    Step(0.001);
    button->SetInteractable(true);
    EXPECT_EQ(second->Tint(), button->NormalColor());
}

// A button whose tint stays as it is leaves the frame loop; each change that it follows, made after
// that, shows in the next frame as it would had the button tinted every frame.
TEST_F(ButtonTest, ATintLeftAloneStillFollowsEachChange) {
    using engine::Color;
    using engine::Image;
    const Color red = Color::RGB(255, 0, 0), blue = Color::RGB(0, 0, 255);
    // The objects of one case, all placed under root, so that destroying root at the end of the
    // case removes them together.
    struct Parts {
        GameObject* root = nullptr;
        engine::Button* button = nullptr;
        Image *own = nullptr, *second = nullptr, *elsewhere = nullptr;
    };
    struct Case {
        const char* change;
        std::function<void(Parts&)> before;   // while the button still tints every frame
        std::function<Image*(Parts&)> after;  // the graphic to look at
        Color expected;
    };
    const Case cases[] = {
        {"a colour of its own", nullptr,
         [&](Parts& p) {
             p.button->SetNormalColor(red);
             return p.own;
         },
         red},
        {"its target", nullptr,
         [](Parts& p) {
             p.button->SetTargetGraphic(p.elsewhere);
             return p.elsewhere;
         },
         blue},
        {"the end of its graphic", nullptr,
         [](Parts& p) {
             // With own gone, second is the first image on the button's object and takes over the
             // blue tint. Returning own here would hand out a destroyed graphic.
             engine::World::Destroy(p.own);
             Step(0.001);
             return p.second;
         },
         blue},
        {"a group that starts to forbid", nullptr,
         [](Parts& p) {
             // The button keeps its default disabled colour, which the expected value spells out.
             p.root->AddComponent<CanvasGroup>()->SetInteractable(false);
             return p.own;
         },
         Color::RGB(200, 200, 200, 0.5f)},
        {"its write under a later button's on the same graphic",
         [&](Parts& p) {
             // Later tints the same graphic after the case's button, so its red must still be what
             // shows in the next frame when the earlier button turns disabled and writes its own
             // colour beneath.
             auto* later = GameObject::Create("Later", p.root)->AddComponent<engine::Button>();
             later->SetTargetGraphic(p.own);
             later->SetNormalColor(red);
         },
         [](Parts& p) {
             p.button->SetInteractable(false);
             return p.own;
         },
         red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Parts p;
        p.root = GameObject::Create("Case", window);
        GameObject* object = GameObject::Create("Button", p.root);
        p.own = object->AddComponent<Image>();
        p.second = object->AddComponent<Image>();
        p.elsewhere = GameObject::Create("Elsewhere", p.root)->AddComponent<Image>();
        p.button = object->AddComponent<engine::Button>();
        p.button->SetNormalColor(blue);
        if (c.before) c.before(p);
        // Frames without a change let the button leave the frame loop. Making the change sooner
        // could test a button that still tints every frame.
        StepFrames(3, 0.001);
        Image* shown = c.after(p);
        Step(0.001);
        EXPECT_EQ(shown->Tint(), c.expected);
        // Clears the scene, so that a button of this case cannot tint anything in the next.
        engine::World::Destroy(p.root);
        Step(0.001);
    }
}

}  // namespace
