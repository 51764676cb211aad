#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/DrawPortal.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "support/WorldFixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;

class CanvasWalk : public tw::test::WorldFixture {
protected:
    static GameObject* canvas(const std::string& name, int order) {
        GameObject* root = GameObject::Create(name);
        root->AddComponent<engine::Canvas>()->SetSortingOrder(order);
        return root;
    }
    static GameObject* box(const std::string& name, GameObject* parent, Vec2 position, Vec2 size) {
        GameObject* o = GameObject::Create(name, parent);
        o->Transform().localPosition = {position.x, position.y, 0};
        o->Transform().sizeDelta = size;
        o->AddComponent<engine::Image>();
        return o;
    }
    // What the drawing walk puts on top under a point: the last raycast target it visits there.
    static GameObject* drawnOnTopAt(Vec2 point) {
        GameObject* top = nullptr;
        engine::ForEachGraphic(false, [&](const engine::GraphicVisit& v) {
            if (v.raycastable && v.graphic.RaycastTarget() && v.InsideClip(point) && v.graphic.Contains(point))
                top = &v.graphic.gameObject();
        });
        return top;
    }
    static GameObject* hitAt(Vec2 point) {
        return engine::EventSystem::RaycastScreen(engine::Canvas::CanvasToScreen(point));
    }
};

// Everything that decides a hit at once: sorting orders, sibling order, two graphics on one object, a
// canvas group that lets the pointer through and one at alpha 0 that does not, a scroll view clipping its
// content, a portal showing a subtree elsewhere, a rotated box, graphics that are switched off or no
// targets, inactive objects. The pointer's answer, found front to back, is the drawing's, everywhere.
TEST_F(CanvasWalk, APointerHitsWhatTheDrawingShowsOnTopEverywhere) {
    GameObject* game = canvas("Game", 0);
    GameObject* overlay = canvas("Overlay", 5);
    GameObject* under = canvas("Under", -3);
    box("Backdrop", under, {0, 0}, {1080, 1920});

    GameObject* view = box("View", game, {0, -200}, {800, 600});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    GameObject* content = GameObject::Create("Content", view);
    scroll->SetContent(content);
    for (int i = 0; i < 6; ++i) box("Row" + std::to_string(i), content, {0, -500.0f + 250 * i}, {700, 200});
    GameObject* through = box("Through", content, {200, 0}, {300, 900});
    through->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
    box("UnderThrough", through, {0, 0}, {100, 100});
    GameObject* faded = box("Faded", game, {-300, 500}, {300, 300});
    faded->AddComponent<engine::CanvasGroup>()->SetAlpha(0);
    box("InFaded", faded, {50, 50}, {100, 100});
    GameObject* tilted = box("Tilted", game, {300, 600}, {400, 100});
    tilted->Transform().localRotation = 30;
    tilted->AddComponent<engine::Image>()->SetRaycastTarget(false);  // a second graphic on one object
    box("NoTarget", game, {0, 700}, {600, 100})->GetComponent<engine::Image>()->SetRaycastTarget(false);
    box("Off", game, {0, 800}, {600, 100})->GetComponent<engine::Image>()->SetEnabled(false);
    box("Hidden", game, {0, -800}, {600, 100})->SetActive(false);

    GameObject* lift = box("Lift", game, {450, -200}, {180, 900});
    GameObject* carried = box("Carried", content, {380, 100}, {150, 150});  // reaches out of the view
    lift->AddComponent<engine::DrawPortal>()->Add(*carried);
    GameObject* bar = box("Bar", overlay, {0, 900}, {1080, 120});
    box("Coin", bar, {-400, 0}, {80, 80});
    Step();

    int compared = 0, hits = 0;
    for (float x = 5; x < engine::Canvas::kDesignWidth; x += 23) {
        for (float y = 5; y < engine::Canvas::kDesignHeight; y += 29) {
            const Vec2 point{x, y};
            GameObject* expected = drawnOnTopAt(point);
            ASSERT_EQ(hitAt(point), expected) << "at " << x << ", " << y;
            ++compared;
            hits += expected != under->Child(0);
        }
    }
    EXPECT_GT(hits, compared / 4) << "the scene covers a good part of the canvas above the backdrop";
}

// A walk looks each object's graphics and canvas groups up once; adding or destroying one must show in
// the very next walk, for the pointer and the drawing alike.
TEST_F(CanvasWalk, ComponentsAddedOrDestroyedAfterAWalkCountInTheNext) {
    GameObject* root = canvas("Game", 0);
    GameObject* button = box("Button", root, {0, 0}, {300, 300});
    const Vec2 centre{540, 960};
    ASSERT_EQ(hitAt(centre), button);

    auto* group = button->AddComponent<engine::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(hitAt(centre), nullptr);
    engine::World::Destroy(group);
    Step();
    EXPECT_EQ(hitAt(centre), button);

    engine::World::Destroy(button->GetComponent<engine::Image>());
    Step();
    EXPECT_EQ(hitAt(centre), nullptr);
    int drawn = 0;
    engine::ForEachGraphic(true, [&](const engine::GraphicVisit&) { ++drawn; });
    EXPECT_EQ(drawn, 0);

    button->AddComponent<engine::Image>();
    EXPECT_EQ(hitAt(centre), button);
    engine::ForEachGraphic(true, [&](const engine::GraphicVisit&) { ++drawn; });
    EXPECT_EQ(drawn, 1);
}

}  // namespace
