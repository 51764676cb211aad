/*
 * Checks the UI widgets mostly through the draw list that BuildDrawList makes from the current
 * world, so a test changes objects and then calls draw() again to see the effect. Panels carry a
 * tag in their red channel, which turns drawing order into a list of numbers to compare. The
 * scroll view tests add one view with a tall column, feed it pointer and wheel input, and watch
 * the column's position. Window size is state shared through Input, and tests that depend on
 * scaling set it before they draw.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/BuildDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawPortal.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "support/PointerDriver.h"
#include "support/WorldFixture.h"

namespace {

using engine::Color;
using engine::DrawList;
using engine::GameObject;
using engine::Vec2;

class WidgetsTest : public tw::test::WorldFixture {
protected:
    // Made after the base fixture is constructed and before any derived constructor runs, so
    // ScrollViewTest can already hang its view on it.
    GameObject* canvas = makeCanvas("Canvas");

    static GameObject* makeCanvas(const std::string& name, int order = 0) {
        GameObject* root = GameObject::Create(name);
        root->AddComponent<engine::Canvas>()->SetSortingOrder(order);
        return root;
    }
    // A flat panel whose red channel names it in the draw list.
    static engine::Image* panel(GameObject* parent, float tag, Vec2 position = {}, Vec2 size = {100, 100}) {
        GameObject* o = GameObject::Create("Panel", parent);
        // The position counts from the parent's pivot, which is its centre unless set otherwise,
        // with y up. On the 1080-unit canvas x = -340 therefore means 200 from the left edge.
        o->Transform().localPosition = {position.x, position.y, 0};
        o->Transform().sizeDelta = size;
        auto* image = o->AddComponent<engine::Image>();
        image->SetColor({tag, 1, 1, 1});
        return image;
    }
    static DrawList draw() {
        DrawList list;
        engine::BuildDrawList(list);
        return list;
    }
    static std::vector<float> tags(const DrawList& list) {
        std::vector<float> out;
        // Tests compare these floats exactly, which works because the red set on a panel reaches
        // its command unchanged. Group alpha touches only the alpha channel.
        for (const auto& c : list.commands) out.push_back(c.color.r);
        return out;
    }
};

TEST_F(WidgetsTest, DrawsDepthFirstInSiblingOrderAndCanvasesBySortingOrder) {
    GameObject* overlay = makeCanvas("Overlay", 10);
    panel(overlay, 0.9f);
    auto* back = panel(canvas, 0.1f);
    panel(&back->gameObject(), 0.2f);
    panel(canvas, 0.3f);
    GameObject* hidden = &panel(canvas, 0.4f)->gameObject();
    hidden->SetActive(false);
    EXPECT_EQ(tags(draw()), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.9f}));

    // Only the order among the canvas's children changes. Panel 0.2 stays right behind 0.1 because
    // a child is drawn with its parent.
    back->gameObject().SetAsLastSibling();
    EXPECT_EQ(tags(draw()), (std::vector<float>{0.3f, 0.1f, 0.2f, 0.9f}));
}

TEST_F(WidgetsTest, CanvasGroupAlphaMultipliesDownAndZeroSkipsTheSubtree) {
    auto* outer = canvas->AddComponent<engine::CanvasGroup>();
    outer->SetAlpha(0.5f);
    auto* window = panel(canvas, 0.1f);
    window->SetColor({0.1f, 1, 1, 0.8f});
    auto* inner = window->gameObject().AddComponent<engine::CanvasGroup>();
    inner->SetAlpha(0.5f);
    panel(&window->gameObject(), 0.2f);

    DrawList list = draw();
    ASSERT_EQ(list.commands.size(), 2u);
    // The inner group sits on the window itself and so fades the window's own image too: 0.8 * 0.5
    // * 0.5 = 0.2. The child has alpha 1 and gets 0.25.
    EXPECT_FLOAT_EQ(list.commands[0].color.a, 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(list.commands[1].color.a, 0.25f);

    inner->SetAlpha(0);
    // A group at zero leaves no commands at all, not transparent ones.
    EXPECT_TRUE(draw().commands.empty());
}

TEST_F(WidgetsTest, WindowLetterboxesTheDesignResolution) {
    engine::Input::SetScreenSize(540, 1200);  // taller than 9:16: bars above and below
    // The smaller ratio wins: 540 / 1080 = 0.5 against 1200 / 1920 = 0.625. The picture is then
    // 960 pixels high with a bar of 120 at each end, so the canvas's bottom edge lies at 1200 -
    // 120 = 1080, counted downwards.
    EXPECT_FLOAT_EQ(engine::Canvas::ScaleFactor(), 0.5f);
    const Vec2 bottomLeft = engine::Canvas::CanvasToScreen({0, 0});
    EXPECT_FLOAT_EQ(bottomLeft.x, 0);
    EXPECT_FLOAT_EQ(bottomLeft.y, 1080);
    const Vec2 back = engine::Canvas::ScreenToCanvas(engine::Canvas::CanvasToScreen({300, 1700}));
    EXPECT_FLOAT_EQ(back.x, 300);
    EXPECT_FLOAT_EQ(back.y, 1700);

    panel(canvas, 0.1f, {0, 0}, {200, 100});  // centred on the canvas
    DrawList list = draw();
    EXPECT_EQ(list.width, 540);
    EXPECT_EQ(list.height, 1200);
    // At half scale the panel is 100 x 50 pixels around the window's centre (270, 600), which
    // gives x 220 to 320 and y 575 to 625.
    const auto& c = list.commands.at(0).corners;
    EXPECT_FLOAT_EQ(c[0].x, 220);  // bottom-left, y down
    EXPECT_FLOAT_EQ(c[0].y, 625);
    EXPECT_FLOAT_EQ(c[2].x, 320);  // top-right
    EXPECT_FLOAT_EQ(c[2].y, 575);
}

TEST_F(WidgetsTest, WithoutAWindowTheScreenIsTheDesignResolution) {
    // No size is set here, so this holds only while a window size set by another test does not
    // carry over.
    EXPECT_FLOAT_EQ(engine::Canvas::ScaleFactor(), 1);
    DrawList list = draw();
    EXPECT_EQ(list.width, 1080);
    EXPECT_EQ(list.height, 1920);
}

TEST_F(WidgetsTest, FillAmountIsClampedAndHandedToTheBackend) {
    auto* bar = panel(canvas, 0.1f);
    bar->SetFillMethod(engine::FillMethod::Vertical);
    bar->SetFillAmount(1.7f);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 1);
    bar->SetFillAmount(0.25f);
    DrawList list = draw();
    EXPECT_FLOAT_EQ(list.commands.at(0).fillAmount, 0.25f);
    EXPECT_EQ(list.commands.at(0).fillMethod, engine::FillMethod::Vertical);
    // Clamped to 0, and an empty fill produces no command rather than one without area.
    bar->SetFillAmount(-1);
    EXPECT_TRUE(draw().commands.empty()) << "an empty bar draws nothing";
}

TEST_F(WidgetsTest, SizeTagsSplitTextIntoRuns) {
    struct Case {
        std::string text;
        std::vector<std::pair<std::string, float>> runs;
    };
    // Text outside the tags has size 40. A closing tag returns to the size around it, so z is 60
    // again after the nested 10, and an unclosed tag lasts to the end. A tag that does not parse,
    // or a close with nothing open, stays in the text without splitting it, and empty runs are
    // dropped.
    const Case cases[] = {
        {"plain", {{"plain", 40}}},
        {"30%<size=22> of the cost", {{"30%", 40}, {" of the cost", 22}}},
        {"a<size=20>b</size>c", {{"a", 40}, {"b", 20}, {"c", 40}}},
        {"<size=60>x<size=10>y</size>z</size>", {{"x", 60}, {"y", 10}, {"z", 60}}},
        {"a<size=x>b", {{"a<size=x>b", 40}}},
        {"a</size>b", {{"a</size>b", 40}}},
        {"<size=30></size>", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto runs = engine::Text::ParseRuns(c.text, 40);
        // Must stop the test on a mismatch, as the loop below indexes both lists by the same i.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].first);
            EXPECT_FLOAT_EQ(runs[i].size, c.runs[i].second);
        }
    }
}

TEST_F(WidgetsTest, TextRunsAreDrawnInWindowPixels) {
    engine::Input::SetScreenSize(540, 960);
    GameObject* label = GameObject::Create("Label", canvas);
    auto* text = label->AddComponent<engine::Text>();
    text->SetText("12<size=20>K</size>");
    text->SetFontSize(60);
    DrawList list = draw();
    ASSERT_EQ(list.commands.size(), 1u);
    ASSERT_EQ(list.commands[0].kind, engine::DrawCommand::Kind::Text);
    ASSERT_EQ(list.commands[0].runs.size(), 2u);
    // The window halves the canvas, and a size from a tag is scaled like the font size: 60 becomes
    // 30 and 20 becomes 10. Both runs travel in a single command.
    EXPECT_FLOAT_EQ(list.commands[0].runs[0].size, 30);
    EXPECT_FLOAT_EQ(list.commands[0].runs[1].size, 10);
}

// Scroll positions follow from these sizes. The column is 2000 units taller than the viewport, so
// its top edge moves from 500, where the top shows and the normalized position is 1, to 2500,
// where the bottom shows and it is 0.
class ScrollViewTest : public WidgetsTest {
protected:
    // A 1000-unit viewport in the middle of the canvas holding a 3000-unit column, top at the top.
    ScrollViewTest() {
        GameObject* view = GameObject::Create("Scroll View", canvas);
        view->Transform().sizeDelta = {1080, 1000};
        view->AddComponent<engine::Image>();
        scroll = view->AddComponent<engine::ScrollRect>();
        content = GameObject::Create("Content", view);
        content->Transform().sizeDelta = {1080, 3000};
        content->Transform().pivot = {0.5f, 1};
        content->Transform().localPosition = {0, 500, 0};
        scroll->SetContent(content);
        // Row i is centred 50 + 100 * i below the column's top edge, so the thirty rows fill its
        // 3000 units without gaps.
        for (int i = 0; i < 30; ++i) panel(content, 0.5f, {0, -50.0f - 100.0f * i}, {1080, 100});
    }
    // With the pivot at the column's top, this is the height of its top edge above the middle of
    // the view. It grows as the view scrolls down.
    float Y() const { return content->Transform().localPosition.y; }
    engine::ScrollRect* scroll = nullptr;
    GameObject* content = nullptr;
};

TEST_F(ScrollViewTest, DraggingPastTheTopSpringsBackInside) {
    tw::test::PointerDriver::Drag({540, 1000}, {540, 700}, 10);  // pulls the column down past its top
    EXPECT_LT(Y(), 500);
    // Following one to one, a pull of 300 would put the column at exactly 200.
    EXPECT_GT(Y(), 200) << "pulled past the end, the content follows the finger less than one to one";
    RunFor(1.0);
    EXPECT_NEAR(Y(), 500, 0.01);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
}

TEST_F(ScrollViewTest, ReleasedDragCoastsAndStopsAtTheBottom) {
    using tw::test::PointerDriver;
    PointerDriver::Press({540, 600});
    for (int i = 1; i <= 5; ++i) PointerDriver::MoveTo({540, 600.0f + 140.0f * i});
    // Five moves of 140 make 700, and 500 + 700 = 1200. The first move counts in full, with
    // nothing lost to a drag threshold.
    EXPECT_NEAR(Y(), 1200, 0.01) << "the content follows the finger from where it went down";
    PointerDriver::Release({540, 1300});
    EXPECT_GT(scroll->Velocity(), 0) << "a flick keeps going";
    // The pointer lets go where it already was, so any movement beyond 1200 comes from coasting.
    EXPECT_GT(Y(), 1200);
    RunFor(5.0);
    EXPECT_NEAR(Y(), 2500, 0.01) << "no further than the bottom of the column";
    EXPECT_FLOAT_EQ(scroll->Velocity(), 0);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4);
}

TEST_F(ScrollViewTest, WheelAndNormalizedPositionStayInBounds) {
    // Puts the pointer inside the view before the wheel turns. Injected positions are in window
    // coordinates, hence the conversion.
    engine::Input::InjectPointerMove(engine::Canvas::CanvasToScreen({540, 960}));
    engine::Input::InjectScroll(3);  // up: towards the top, which is already shown
    Step();
    EXPECT_FLOAT_EQ(Y(), 500);
    engine::Input::InjectScroll(-2);
    Step();
    // The full two notches count, so the three refused at the top were dropped and not kept as a
    // debt.
    EXPECT_FLOAT_EQ(Y(), 500 + 2 * scroll->ScrollSensitivity());

    scroll->SetVerticalNormalizedPosition(0.5f);
    // Halfway is 2500 - 0.5 * 2000 = 1500, and it applies at once, without a step. The -3 below is
    // clamped to 0, the bottom.
    EXPECT_FLOAT_EQ(Y(), 1500);
    EXPECT_FLOAT_EQ(scroll->ContentPosition().y, 1500);
    scroll->SetVerticalNormalizedPosition(-3);
    EXPECT_FLOAT_EQ(Y(), 2500);
}

TEST_F(ScrollViewTest, OnlyAViewAtRestLetsAFastForwardPassItsFrames) {
    auto& world = engine::World::Get();
    StepFrames(2);  // until a fixed step has found what has no FixedUpdate
    // PassIdleFrames returns how many of the requested frames it could pass: all 100 when nothing
    // needs stepping, 0 when something does.
    EXPECT_EQ(world.PassIdleFrames(1.0 / 60, 100), 100) << "at rest";
    using tw::test::PointerDriver;
    PointerDriver::Press({540, 600});
    for (int i = 1; i <= 5; ++i) PointerDriver::MoveTo({540, 600.0f + 140.0f * i});
    // The finger is still down, and that alone holds every frame up, even with no move in between.
    EXPECT_EQ(world.PassIdleFrames(1.0 / 60, 100), 0) << "dragged";
    PointerDriver::Release({540, 1300});
    EXPECT_EQ(world.PassIdleFrames(1.0 / 60, 100), 0) << "coasting";
    StepFrames(300);
    EXPECT_NEAR(Y(), 2500, 0.01);
    EXPECT_EQ(world.PassIdleFrames(1.0 / 60, 100), 100) << "stopped at the bottom";
    EXPECT_NEAR(Y(), 2500, 0.01);
}

// A view remembers where its content stood until something it was measured from moves; each change
// anywhere above the content or the viewport is seen, as a view that never measured before sees it.
TEST_F(ScrollViewTest, AnyMoveAboveTheContentOrTheViewportIsMeasuredAfresh) {
    GameObject* view = &scroll->gameObject();
    GameObject* elsewhere = GameObject::Create("Elsewhere", canvas);
    elsewhere->Transform().localPosition = {0, 300, 0};
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"the content's height", [&] { content->Transform().sizeDelta.y = 2000; }},
        {"the content's anchors",
         [&] {
             content->Transform().anchorMax = {0.5f, 1};
         }},
        {"the viewport's pivot", [&] { view->Transform().pivot.y = 0.25f; }},
        {"the viewport's scale", [&] { view->Transform().localScale.y = 0.5f; }},
        {"the viewport's turn", [&] { view->Transform().localRotation = 10; }},
        {"the canvas's place", [&] { canvas->Transform().localPosition.y = -70; }},
        {"the content's parent", [&] { content->SetParent(elsewhere); }},
    };
    // The changes are not undone, so each round is measured on top of the ones before it.
    for (const auto& [change, make] : changes) {
        SCOPED_TRACE(change);
        // More than a value for the message: asking makes the view measure and remember its
        // content before the change. Without this call a stale memory could go unnoticed.
        const float before = scroll->Overshoot();
        make();
        // A new view each round has nothing remembered. It is given the same viewport because it
        // would otherwise not measure against the first view's rectangle. Both then work from the
        // same numbers, so the results are compared exactly.
        auto* fresh = GameObject::Create("Fresh", canvas)->AddComponent<engine::ScrollRect>();
        fresh->SetContent(content);
        fresh->SetViewport(view);
        EXPECT_EQ(scroll->Overshoot(), fresh->Overshoot()) << "was " << before;
        EXPECT_EQ(scroll->VerticalNormalizedPosition(), fresh->VerticalNormalizedPosition());
    }
}

TEST_F(ScrollViewTest, OnlyWhatIsInsideTheViewportIsDrawnClipped) {
    DrawList list = draw();
    // The viewport's own panel and the ten rows it shows; the rest lie wholly outside.
    ASSERT_EQ(list.commands.size(), 11u);
    EXPECT_FALSE(list.commands[0].clipped);
    EXPECT_TRUE(list.commands[1].clipped);
    // The viewport is 1000 high around the canvas's middle at 960, so it spans 460 to 1460. At 100
    // units a row that shows ten of the thirty rows.
    EXPECT_FLOAT_EQ(list.commands[1].clipMin.y, 460);
    EXPECT_FLOAT_EQ(list.commands[1].clipMax.y, 1460);
}

// A box inside a clipped column that slides out over a neighbouring area: the column draws the part
// inside it, the neighbour's portal the part over the neighbour, and nothing is drawn twice.
TEST_F(WidgetsTest, APortalDrawsTheSourceAgainClippedToItsOwnRectangle) {
    GameObject* column = GameObject::Create("Column", canvas);
    column->Transform().localPosition = {-340, 0, 0};  // world x 0..400
    column->Transform().sizeDelta = {400, 1000};
    column->AddComponent<engine::ScrollRect>();
    GameObject* neighbour = GameObject::Create("Lift", canvas);
    neighbour->Transform().localPosition = {-40, 0, 0};  // world x 400..600, drawn before nothing else
    neighbour->Transform().sizeDelta = {200, 1400};
    auto* portal = neighbour->AddComponent<engine::DrawPortal>();
    // The column's centre is at x 200, so the box's is at 390. The column may show 340 to 400 of
    // it, which leaves 400 to 440 for the portal.
    auto* box = panel(column, 0.7f, {190, 0}, {100, 100});  // world x 340..440: across the edge
    panel(&box->gameObject(), 0.8f, {}, {100, 20});

    DrawList list = draw();
    ASSERT_EQ(tags(list), (std::vector<float>{0.7f, 0.8f})) << "the column alone draws it";
    EXPECT_FLOAT_EQ(list.commands[0].clipMax.x, engine::Canvas::CanvasToScreen({400, 0}).x);

    portal->Add(box->gameObject());
    // Adding the same object twice must not draw it twice. The single Remove at the end also has
    // to be enough.
    portal->Add(box->gameObject());
    list = draw();
    ASSERT_EQ(tags(list), (std::vector<float>{0.7f, 0.8f, 0.7f, 0.8f}))
        << "its subtree once more, after the portal's own";
    // Commands 2 and 3 are the portal's copies of 0 and 1. Their corners are the same and only the
    // clip differs, now 400 to 600.
    for (int i : {2, 3}) {
        EXPECT_TRUE(list.commands[i].clipped);
        EXPECT_FLOAT_EQ(list.commands[i].clipMin.x, engine::Canvas::CanvasToScreen({400, 0}).x);
        EXPECT_FLOAT_EQ(list.commands[i].clipMax.x, engine::Canvas::CanvasToScreen({600, 0}).x);
        EXPECT_FLOAT_EQ(list.commands[i].corners[0].x, list.commands[i - 2].corners[0].x) << "at its own place";
    }

    // The box now spans 150 to 250, clear of the portal's rectangle, so only the column's two
    // commands remain.
    box->transform().localPosition.x = 0;  // wholly back inside the column: the portal has nothing to show
    EXPECT_EQ(draw().commands.size(), 2u);
    box->transform().localPosition.x = 190;
    box->gameObject().SetActive(false);
    // A hidden object vanishes from the portal as well, although it is still registered there.
    EXPECT_TRUE(draw().commands.empty());
    box->gameObject().SetActive(true);
    portal->Remove(box->gameObject());
    EXPECT_EQ(draw().commands.size(), 2u);
}

TEST_F(WidgetsTest, ParticleBurstFliesAndFadesOut) {
    GameObject* coins = GameObject::Create("Coins", canvas);
    auto* burst = coins->AddComponent<engine::ParticleBurst>();
    burst->Config().lifetime = 0.5f;
    burst->Emit(6);
    EXPECT_EQ(burst->ParticleCount(), 6u);
    StepFrames(15);
    DrawList list = draw();
    ASSERT_EQ(list.commands.size(), 6u);
    // Fifteen frames of 1/60 s are 0.25 s, half the lifetime, so half the alpha is left. The
    // further 0.3 s passes the end at 0.5 s.
    EXPECT_NEAR(list.commands[0].color.a, 0.5f, 1e-4);
    RunFor(0.3);
    EXPECT_EQ(burst->ParticleCount(), 0u);
}

// A fast-forward passes the frames of coins in the air: they are where stepping every frame puts them,
// and a burst with nothing left in the air holds no frame up.
TEST_F(WidgetsTest, ABurstInTheAirLetsAFastForwardPassItsFrames) {
    std::vector<std::vector<engine::Vec2>> corners;
    for (bool fast : {false, true}) {
        // Both rounds must start from the same state, or the exact comparison at the end would
        // mean nothing. The fixture's canvas belongs to the world before the reset, so each round
        // makes its own.
        engine::World::Get().Reset();
        GameObject* coins = GameObject::Create("Coins", makeCanvas("Canvas"));
        auto* burst = coins->AddComponent<engine::ParticleBurst>();
        burst->Config().lifetime = 0.5f;
        StepFrames(2);  // until a fixed step has found what has no FixedUpdate
        burst->Emit(6);
        if (fast) {
            // Twelve passed frames and one stepped make 13, the same as the other round. That is
            // about 0.22 s, so all six coins are still in the air.
            EXPECT_EQ(engine::World::Get().PassIdleFrames(1.0 / 60, 12), 12);
            Step();
        } else {
            StepFrames(13);
        }
        // Use this reference only within the round, as the next emplace_back may move the lists.
        auto& seen = corners.emplace_back();
        for (const auto& command : draw().commands) seen.insert(seen.end(), command.corners, command.corners + 4);
        EXPECT_EQ(seen.size(), 6u * 4);
        StepFrames(30);
        EXPECT_EQ(burst->ParticleCount(), 0u);
        // After 43 frames, about 0.72 s, every coin has expired and the burst must count as idle.
        EXPECT_EQ(engine::World::Get().PassIdleFrames(1.0 / 60, 100), 100);
    }
    EXPECT_EQ(corners[0], corners[1]);
}

}  // namespace
