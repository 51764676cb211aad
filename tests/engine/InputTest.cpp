/*
 * Drives pointer, back-key and slider input against small UI trees and checks which object hears
 * what, in which order and in which frame. Handler components append lines such as "Claws down" to
 * one shared log, which the fixture empties before each test while building a fresh canvas.
 * PointerDriver takes points in canvas units with the origin at the bottom left and y up, so {540,
 * 960} is the centre, where a box at local {0, 0} sits. The polling tests inject raw input instead
 * and must call Step before reading it, because injected events take effect in the next frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "support/PointerDriver.h"
#include "support/WorldFixture.h"

namespace {

using engine::GameObject;
using engine::PointerEventData;
using engine::Vec2;
using tw::test::PointerDriver;

// Outlives a single test because it is not a fixture member; handler components write to it
// without knowing which test is running.
std::vector<std::string> received;

// Logs every pointer event it gets, tagged with its object's name.
class Recorder : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    void OnPointerDown(const PointerEventData&) override { log("down"); }
    void OnPointerUp(const PointerEventData&) override { log("up"); }
    void OnPointerClick(const PointerEventData&) override { log("click"); }
    void OnBeginDrag(const PointerEventData&) override { log("begin"); }
    void OnDrag(const PointerEventData& e) override {
        log("drag");
        // Sums the deltas of all drag events, so a test can see whether movement was lost or
        // counted twice between them.
        screenMoved = screenMoved + e.screenDelta;
    }
    void OnEndDrag(const PointerEventData&) override { log("end"); }
    Vec2 screenMoved;

private:
    void log(const std::string& what) { received.push_back(gameObject().Name() + " " + what); }
};

// Taps only: a stage in the column.
class TapTarget : public engine::Component, public engine::IPointerClickHandler {
public:
    // There is no down, up or drag handler here, so those events leave no log line and a drag can
    // go on to an ancestor.
    void OnPointerClick(const PointerEventData&) override { received.push_back(gameObject().Name() + " click"); }
};

class InputTest : public tw::test::WorldFixture {
protected:
    InputTest() {
        received.clear();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    // The position is relative to the parent's pivot, which is its centre unless a test changes
    // it. Later siblings lie above earlier ones, so the order of the box calls decides which of
    // two overlapping boxes takes the pointer.
    static GameObject* box(const std::string& name, GameObject* parent, Vec2 position, Vec2 size) {
        GameObject* o = GameObject::Create(name, parent);
        o->Transform().localPosition = {position.x, position.y, 0};
        o->Transform().sizeDelta = size;
        o->AddComponent<engine::Image>();
        return o;
    }
    GameObject* canvas = nullptr;
};

TEST_F(InputTest, TapClicksTheTopMostButtonOnly) {
    int below = 0, above = 0;
    box("Below", canvas, {0, 0}, {400, 400})->AddComponent<engine::Button>()->OnClick() += [&] { ++below; };
    box("Above", canvas, {0, 0}, {200, 200})->AddComponent<engine::Button>()->OnClick() += [&] { ++above; };
    PointerDriver::Tap({540, 960});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    // The offset of 150 is past the upper box's half-width of 100 but within the lower one's 200.
    PointerDriver::Tap({540 + 150, 960});  // outside the upper one
    EXPECT_EQ(below, 1);
    // Neither box reaches this corner, so the sum stays at the two earlier clicks.
    PointerDriver::Tap({10, 10});
    EXPECT_EQ(above + below, 2);
}

TEST_F(InputTest, NonInteractableButtonsDoNotClick) {
    int clicks = 0;
    GameObject* o = box("Upgrade", canvas, {0, 0}, {200, 200});
    auto* button = o->AddComponent<engine::Button>();
    button->OnClick() += [&] { ++clicks; };
    button->SetInteractable(false);
    PointerDriver::Tap({540, 960});
    // Must be read before the button is enabled again, since it compares the image with the
    // disabled colour.
    EXPECT_EQ(o->GetComponent<engine::Image>()->Tint(), button->DisabledColor());
    button->SetInteractable(true);
    // The group sits on the canvas, an ancestor of the button, so its flag has to act down the
    // tree on a button that is itself interactable.
    auto* group = canvas->AddComponent<engine::CanvasGroup>();
    group->SetInteractable(false);
    PointerDriver::Tap({540, 960});
    // Covers both blocked taps: the one on the disabled button and the one under the disabled
    // group.
    EXPECT_EQ(clicks, 0);
    group->SetInteractable(true);
    PointerDriver::Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, CanvasGroupThatDoesNotBlockLetsThePointerThrough) {
    box("Stage", canvas, {0, 0}, {400, 400})->AddComponent<Recorder>();
    // Created after Stage and as large as the canvas, so it covers Stage completely and takes the
    // first tap.
    GameObject* shadow = box("Shadow", canvas, {0, 0}, {1080, 1920});
    shadow->AddComponent<Recorder>();
    PointerDriver::Tap({540, 960});
    EXPECT_EQ(received, (std::vector<std::string>{"Shadow down", "Shadow up", "Shadow click"}));

    received.clear();
    shadow->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
    PointerDriver::Tap({540, 960});
    EXPECT_EQ(received, (std::vector<std::string>{"Stage down", "Stage up", "Stage click"}));
}

TEST_F(InputTest, EventsBubbleUpToTheNearestHandlerOfTheirKind) {
    // A stage that only takes taps, inside a column that scrolls.
    GameObject* view = box("Column", canvas, {0, 0}, {1080, 1000});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    GameObject* content = GameObject::Create("Content", view);
    content->Transform().sizeDelta = {1080, 3000};
    // With the pivot on the top edge, localPosition places the top of the content. At y 500 it
    // meets the top of the 1000-high column, so the list starts at its beginning with 3000 - 1000
    // = 2000 units left to scroll.
    content->Transform().pivot = {0.5f, 1};
    content->Transform().localPosition = {0, 500, 0};
    scroll->SetContent(content);
    // Its centre is at 500 - 250 = 250 in the canvas, which is driver y 960 + 250 = 1210, the
    // point tapped and dragged from below.
    GameObject* stage = box("Stage", content, {0, -250}, {1080, 500});
    box("Picture", stage, {0, 0}, {100, 100});  // no handler of its own
    stage->AddComponent<TapTarget>();

    PointerDriver::Tap({540, 1210});
    EXPECT_EQ(received, (std::vector<std::string>{"Stage click"})) << "a tap on the picture clicks its stage";

    received.clear();
    PointerDriver::Drag({540, 1210}, {540, 1510}, 6);
    EXPECT_TRUE(received.empty()) << "a drag scrolls instead of clicking";
    // The finger moves up by 300 from a content position of 500; the check asks only that more
    // than 200 of it arrives.
    EXPECT_GT(content->Transform().localPosition.y, 700);
}

// Watches the downs of its subtree, as the game area's touch ripples do.
class DownWatcher : public engine::Component, public engine::IPointerDownObserver {
public:
    void OnPointerDownObserved(const PointerEventData&) override {
        received.push_back(gameObject().Name() + " saw down");
    }
};

TEST_F(InputTest, ADownObserverSeesEveryDownBelowItAndTakesNothing) {
    GameObject* area = box("Area", canvas, {0, 0}, {1080, 1920});
    area->AddComponent<DownWatcher>();
    area->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    int clicks = 0;
    box("Button", area, {0, 0}, {200, 200})->AddComponent<engine::Button>()->OnClick() += [&] { ++clicks; };
    box("Claws", area, {400, 0}, {100, 400})->AddComponent<Recorder>();
    GameObject* beside = box("Beside", canvas, {-400, 600}, {100, 100});
    beside->AddComponent<engine::Image>();

    received.clear();
    PointerDriver::Tap({540, 960});
    EXPECT_EQ(clicks, 1) << "the button under the finger still clicks";
    PointerDriver::Drag({940, 960}, {940, 1200}, 4);
    PointerDriver::Tap({100, 100});   // the area's own backdrop
    PointerDriver::Tap({140, 1560});  // a sibling drawn over the area, not inside it
    // The first entry is the tap on the button. The drag then shows that the pressed object's
    // handler runs before the observer, that the first of its four 60-unit steps already begins
    // the drag, and that up precedes end on release. The last entry is the backdrop tap; the tap
    // on Beside adds none.
    EXPECT_EQ(received, (std::vector<std::string>{"Area saw down", "Claws down", "Area saw down", "Claws begin",
                                                  "Claws drag", "Claws drag", "Claws drag", "Claws drag", "Claws up",
                                                  "Claws end", "Area saw down"}));
}

TEST_F(InputTest, DragAreaGetsDownDragsAndUpButNoClick) {
    auto* area = box("Claws", canvas, {0, 0}, {300, 1000})->AddComponent<Recorder>();
    PointerDriver::Press({540, 700});
    PointerDriver::MoveTo({540, 705});  // within the threshold: still a press
    // Crossing the threshold sends begin and the first drag for the same move, so two moves give
    // one begin and two drags.
    PointerDriver::MoveTo({540, 800});
    PointerDriver::MoveTo({540, 900});
    PointerDriver::Release({540, 900});
    EXPECT_EQ(received, (std::vector<std::string>{"Claws down", "Claws begin", "Claws drag", "Claws drag", "Claws up",
                                                  "Claws end"}));
    // The first drag event covers 705 to 800 and the second 800 to 900, so the sum is 95 + 100 =
    // 195; the 5 units moved within the threshold are not made up later. Driver y points up and
    // window y down, hence the minus.
    EXPECT_FLOAT_EQ(area->screenMoved.y, -195) << "drag deltas are window pixels, y down";
}

TEST_F(InputTest, ReleaseOutsideThePressedObjectDoesNotClick) {
    box("Truck", canvas, {0, 0}, {100, 100})->AddComponent<TapTarget>();
    PointerDriver::Press({540, 960});
    // Truck spans 490 to 590 across and 910 to 1010 in height, so the release misses it. A click
    // needs the press and the release on the same object.
    PointerDriver::Release({900, 1500});
    EXPECT_TRUE(received.empty());
}

TEST_F(InputTest, PolledPointerStateHoldsForItsFrame) {
    engine::Input::InjectPointerDown({100, 200});
    Step();
    EXPECT_TRUE(engine::Input::PointerDownThisFrame());
    EXPECT_TRUE(engine::Input::PointerHeld());
    EXPECT_EQ(engine::Input::PointerPosition(), (Vec2{100, 200}));
    // A frame without new events ends the down flag, which marks the change and not the state.
    Step();
    EXPECT_FALSE(engine::Input::PointerDownThisFrame());
    engine::Input::InjectPointerUp({100, 200});
    Step();
    EXPECT_TRUE(engine::Input::PointerUpThisFrame());
    // The pointer stops being held in the very frame of its up event, whereas the back key still
    // reads as held in its release frame.
    EXPECT_FALSE(engine::Input::PointerHeld());
}

TEST_F(InputTest, BackKeyIsDownForExactlyOneFrame) {
    engine::Input::InjectBackKey();
    EXPECT_FALSE(engine::Input::BackKeyDown()) << "injected events wait for the next frame";
    Step();
    EXPECT_TRUE(engine::Input::BackKeyDown());
    EXPECT_TRUE(engine::Input::BackKeyHeld()) << "a press and release within one frame still counts";
    Step();
    EXPECT_FALSE(engine::Input::BackKeyDown());
    EXPECT_FALSE(engine::Input::BackKeyHeld());
}

TEST_F(InputTest, BackKeyIsHeldEveryFrameUntilItIsReleased) {
    engine::Input::InjectBackKeyDown();
    Step();
    EXPECT_TRUE(engine::Input::BackKeyDown());
    EXPECT_TRUE(engine::Input::BackKeyHeld());
    for (int frame = 0; frame < 3; ++frame) {
        Step();
        EXPECT_FALSE(engine::Input::BackKeyDown()) << "pressed once";
        EXPECT_TRUE(engine::Input::BackKeyHeld()) << frame;
    }
    engine::Input::InjectBackKeyDown();  // a second down without an up between is the same press
    Step();
    EXPECT_FALSE(engine::Input::BackKeyDown());
    engine::Input::InjectBackKeyUp();
    Step();
    EXPECT_TRUE(engine::Input::BackKeyHeld()) << "held until the release in this frame";
    Step();
    EXPECT_FALSE(engine::Input::BackKeyHeld());
}

TEST_F(InputTest, SliderFollowsThePointerAlongItsRectangle) {
    GameObject* o = box("Volume", canvas, {0, 0}, {800, 60});
    auto* slider = o->AddComponent<engine::Slider>();
    GameObject* handle = GameObject::Create("Handle", o);
    slider->SetHandleRect(handle);
    slider->SetMaxValue(10);
    std::vector<float> values;
    slider->OnValueChanged() += [&](float v) { values.push_back(v); };
    // The slider spans x 140 to 940. The press at 340 is 200 of 800 along it, a quarter of the
    // range, so the first value is 2.5 before any movement. The end at 1140 is 200 past the edge,
    // so the value stops at 10 and the handle at half the width, 400.
    PointerDriver::Drag({540 - 200, 960}, {540 + 600, 960}, 2);
    EXPECT_FLOAT_EQ(slider->Value(), 10) << "clamped at the end";
    EXPECT_FLOAT_EQ(values.front(), 2.5f);
    EXPECT_FLOAT_EQ(handle->Transform().localPosition.x, 400);
}

TEST_F(InputTest, HitsFollowTheLetterboxedWindow) {
    // The 1080 by 1920 canvas shrinks by 1000 / 1920 to a width of 562.5 pixels, which leaves a
    // bar of 218.75 on each side.
    engine::Input::SetScreenSize(1000, 1000);                         // wide: bars left and right
    GameObject* o = box("Corner", canvas, {-490, -910}, {100, 100});  // bottom-left of the canvas
    EXPECT_EQ(engine::EventSystem::RaycastScreen(engine::Canvas::CanvasToScreen({50, 50})), o);
    // x 10 is inside the left bar, although the height, 10 pixels above the window's bottom, would
    // match the corner box.
    EXPECT_EQ(engine::EventSystem::RaycastScreen({10, 990}), nullptr) << "the bar is not the canvas";
}

}  // namespace
