// Where the player looks while boxes travel: a full box slides from its stage onto the lift and rides
// it up into the factory, in sight all the way, however the stage column is scrolled; a box used again
// comes back to its stage without the blur it had on the lift. Checked on the window's pixels.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/ScrollRect.h"
#include "factory/Box.h"
#include "factory/BoxManager.h"
#include "factory/ClawsMover.h"
#include "sdl/GameWindowFixture.h"
#include "stages/Stage.h"
#include "stages/StageManager.h"
#include "support/BinaryRun.h"

namespace engine::test {
namespace {

// The cardboard of the box picture: its body in light and shade, and the tape down its front.
bool IsCardboard(Rgb c) {
    const bool body =
        std::abs(c.r - 210) <= 28 && std::abs(c.g - 160) <= 28 && std::abs(c.b - 96) <= 28 && c.r > c.g && c.g > c.b;
    const bool tape = std::abs(c.r - 232) <= 14 && std::abs(c.g - 207) <= 14 && std::abs(c.b - 152) <= 14;
    return body || tape;
}

// The lift's column on the canvas: right of the stage column, up to where boxes enter the factory.
constexpr float kLiftLeft = 860, kLiftRight = 1080;

class BoxesOnScreenTest : public GameWindowFixture {
protected:
    void SetUp() override {
        GameWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Boot();
        if (HasFatalFailure()) return;
        Stage* stage = director->StageManager()->GetStage(0);
        ASSERT_NE(stage, nullptr);
        boxes = stage->GetBoxManager();
        ASSERT_NE(boxes, nullptr);
        claws = World::Get().FindObjectOfType<ClawsMover>();
        ASSERT_NE(claws, nullptr);
    }

    // The box of stage 0 farthest to the right: the one leaving for the lift, once one does.
    Box* leadingBox() const {
        Box* leading = nullptr;
        for (const auto& ref : boxes->Boxes()) {
            Box* box = ref.get();
            if (!box || !box->gameObject().ActiveInHierarchy()) continue;
            if (!leading || box->transform().Position().x > leading->transform().Position().x) leading = box;
        }
        return leading;
    }
    // The box's rectangle on the canvas, as its outline spans it.
    static void Edges(const Box& box, float& left, float& bottom, float& right, float& top) {
        Vec2 corners[4];
        box.BoxRect().GetWorldCorners(corners);
        left = corners[0].x, bottom = corners[0].y, right = corners[2].x, top = corners[2].y;
    }
    // Cardboard pixels of the box's rectangle that lie over the lift, and how many pixels that part has.
    static int CardboardOverLift(const Picture& picture, const Box& box, int* area = nullptr, float below = 0) {
        float left, bottom, right, top;
        Edges(box, left, bottom, right, top);
        const PixelRect rect = PixelRect::Of(std::max(left, kLiftLeft), bottom - below, std::min(right, kLiftRight),
                                             below > 0 ? bottom : top);
        if (area) *area = rect.Area();
        return CountPixels(picture, rect, IsCardboard);
    }

    BoxManager* boxes = nullptr;
    ClawsMover* claws = nullptr;
};

TEST_F(BoxesOnScreenTest, AFullBoxIsSeenFromItsSlideToTheTopOfTheLiftHoweverTheColumnIsScrolled) {
    // Halfway over the edge of the stage column.
    ASSERT_TRUE(StepUntil(
        [&] {
            Box* b = leadingBox();
            return b && b->transform().Position().x > kLiftLeft;
        },
        12));
    Box* box = leadingBox();
    int area = 0;
    const int sliding = CardboardOverLift(Screenshot(), *box, &area);
    EXPECT_GT(area, 100);
    EXPECT_GT(sliding, area / 3) << "the part that has slid over the lift is cut off at the column's edge";

    // On the lift, low down, while the column is scrolled away from its top: the box stays where the
    // lift carries it and stays in sight.
    ASSERT_TRUE(StepUntil([&] { return claws->IsMovingBox(); }, 2));
    Step();
    const float heightOnLift = box->transform().Position().y;
    auto* column = World::Get().FindObjectOfType<ScrollRect>();
    ASSERT_NE(column, nullptr);
    column->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(box->transform().Position().y, heightOnLift) << "the lift does not scroll with the column";
    const int riding = CardboardOverLift(Screenshot(), *box, &area);
    EXPECT_GT(riding, area / 2) << "a box riding the lift is hidden";

    // Faster than at rest (a drag on the lift), the blur trails below the box.
    claws->AddForce01(1);
    Step();
    Step();
    const int trail = CardboardOverLift(Screenshot(), *box, &area, 15);
    EXPECT_GT(trail, area / 3) << "the box's blur is not drawn with it";

    // Near the top, above the stage column, just before it goes into the factory.
    column->SetVerticalNormalizedPosition(1);
    ASSERT_TRUE(StepUntil([&] { return box->transform().Position().y > 1340; }, 10));
    ASSERT_TRUE(box->gameObject().ActiveInHierarchy());
    const PixelRect aboveColumn = PixelRect::Of(kLiftLeft + 30, 1305, kLiftRight - 60, 1340);
    EXPECT_GT(CountPixels(Screenshot(), aboveColumn, IsCardboard), aboveColumn.Area() / 3)
        << "the box vanishes where the lift leaves the stage column";
}

// The stage's box as it stands open for its first subject, shot in the window, and the same box in the same
// phase of a later cycle, after a fast ride up the lift: the two pictures match.
TEST_F(BoxesOnScreenTest, ABoxUsedAgainComesBackToItsStageWithoutTheBlurItHadOnTheLift) {
    Box* first = boxes->CurrentBox();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(StepUntil([&] { return first->IsLoading(); }, 2));
    float left, bottom, right, top;
    Edges(*first, left, bottom, right, top);
    const PixelRect around = PixelRect::Of(left, bottom - 30, right, top + 30);
    const Picture atFirst = Screenshot();

    // Up the lift at full boost, so that every blur layer shows when it arrives.
    ASSERT_TRUE(StepUntil([&] { return claws->IsMovingBox(); }, 12));
    ASSERT_TRUE(StepUntil(
        [&] {
            claws->AddForce01(1);
            return !first->gameObject().ActiveInHierarchy();
        },
        10));
    ASSERT_TRUE(StepUntil([&] { return boxes->CurrentBox() == first && first->IsLoading(); }, 30))
        << "the first box was not used again";
    const Picture later = Screenshot();

    int differing = 0;
    for (int y = around.top; y < around.bottom; ++y) {
        for (int x = around.left; x < around.right; ++x)
            differing += Near(atFirst.At(x, y), later.At(x, y), 40) ? 0 : 1;
    }
    EXPECT_LT(differing, around.Area() / 50) << "a copy of the box shows beside it: the blur it had on the lift";
}

// The game binary itself in a window: seven seconds into a fresh game the first box rides the lift.
class FreshGameInAWindow : public XvfbSuite {
protected:
    tw::test::TempDataFolder data;
};

TEST_F(FreshGameInAWindow, SevenSecondsInTheFirstBoxIsOnTheLift) {
    const auto shot = data.Path() / "seven.png";
#if defined(__SANITIZE_ADDRESS__)
    // SDL's start-up in the window keeps a D-Bus connection for the life of the process, which the leak
    // check would report at exit; the headless runs of the binary keep the check.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string previous = asan ? asan : "";
    ::setenv("ASAN_OPTIONS", (previous.empty() ? "detect_leaks=0" : previous + ":detect_leaks=0").c_str(), 1);
#endif
    const auto run = tw::test::RunBinary("--seed 1 --data-dir '" + data.Path().string() +
                                         "' --run-seconds 7 --screenshot '" + shot.string() + "'");
#if defined(__SANITIZE_ADDRESS__)
    if (asan) {
        ::setenv("ASAN_OPTIONS", previous.c_str(), 1);
    } else {
        ::unsetenv("ASAN_OPTIONS");
    }
#endif
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Picture picture = ReadPng(shot.string());
    ASSERT_GT(picture.width, 0) << "no screenshot: " << run.output;
    // The window shows the design canvas scaled to fit and centred.
    const float scale = std::min(picture.width / 1080.0f, picture.height / 1920.0f);
    const float offsetX = (picture.width - 1080 * scale) / 2, offsetY = (picture.height - 1920 * scale) / 2;
    auto pixel = [&](float x, float y) { return Vec2{offsetX + x * scale, offsetY + (1920 - y) * scale}; };
    // From the first stage's box up to the factory, over the lift.
    const Vec2 topLeft = pixel(kLiftLeft, 1420), bottomRight = pixel(kLiftRight, 1080);
    const PixelRect lift{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y), static_cast<int>(bottomRight.x),
                         static_cast<int>(bottomRight.y)};
    const float boxPixels = 110 * 100 * scale * scale;
    EXPECT_GT(CountPixels(picture, lift, IsCardboard), boxPixels / 2) << "no box on the lift";
}

}  // namespace
}  // namespace engine::test
