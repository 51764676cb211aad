// Over frames no one acts in, a fast-forward computes the factory's parts at once: frame for frame the
// same float steps as stepping, and never past a frame in which something happens (a box arrives, a
// truck slot opens), which is a frame of its own. A world of these parts alone, so that nothing else
// holds the fast-forward up.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "balance/Balance.h"
#include "core/GDAnts.h"
#include "director/GameDirector.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/AnimationClip.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "factory/AutoTimer.h"
#include "factory/Box.h"
#include "factory/ClawsMover.h"
#include "factory/FactoryFixture.h"
#include "factory/FactoryServices.h"
#include "factory/Subject.h"
#include "support/WorldFixture.h"

namespace tw::test {
namespace {

constexpr double kFrame = 1.0 / 60;

class FastForwardTest : public WorldFixture {
protected:
    void SetUp() override {
        // The director only as the game's services are found through it: its object never wakes.
        auto* services = engine::GameObject::Create("Director");
        services->SetActive(false);
        auto* director = services->AddComponent<GameDirector>();
        director->_balance = std::make_shared<Balance>();
        ASSERT_TRUE(director->_balance->Load(kFactoryBalance));

        engine::World::BuildScope scope;
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* lift = engine::GameObject::Create("Lift", canvas);
        lift->Transform().localPosition = {970, 900, 0};
        claws = lift->AddComponent<ClawsMover>();
        claws->_boxLayer = engine::GameObject::Create("Boxes", lift);
        claws->_posUp = engine::GameObject::Create("PosUp", lift);
        claws->_posUp->Transform().localPosition = {0, 800, 0};
        claws->_rootCanvas = canvas;
    }

    // A bare box whose blur starts at 40 units a second, below the lift's 50.
    Box& MakeBox(const std::string& name, float worldY) {
        auto* object = engine::GameObject::Create(name, canvas);
        object->Transform().sizeDelta = {50, 50};
        auto* box = object->AddComponent<Box>();
        box->_shiftRight = std::make_shared<engine::AnimationClip>("slide", 0.5f);
        box->_boxRect = object;
        box->_speedForMinBlur = 40;
        box->_speedForMaxBlur = 60;
        for (const char* layer : {"Outline", "Trail"}) {
            box->_blur.emplace_back(engine::GameObject::Create(layer, object)->AddComponent<engine::Image>());
        }
        object->Transform().SetPosition({970.3f, worldY, 0});
        return *box;
    }

    engine::GameObject* canvas = nullptr;
    ClawsMover* claws = nullptr;
};

TEST_F(FastForwardTest, PassedFramesRaiseTheBoxesAsSteppedOnesWouldAndStopBeforeEachArrival) {
    Step(kFrame);
    const float endY = claws->PositionUp().y;
    std::vector<Box*> boxes{&MakeBox("Low", -2000), &MakeBox("Middle", 300.7f), &MakeBox("High", 1500)};
    std::vector<engine::RectTransform*> shadows;
    std::vector<bool> arrived(boxes.size(), false);
    std::vector<std::vector<float>> heights(boxes.size());  // each frame's local height, the last one last
    for (Box* box : boxes) {
        claws->MoveUpBox(*box, 0);  // takes its first step at once
        auto* shadow = engine::GameObject::Create("Shadow", claws->_boxLayer.get());
        shadow->Transform().localPosition = box->transform().localPosition;
        shadows.push_back(&shadow->Transform());
        heights[shadows.size() - 1].push_back(box->transform().localPosition.y);
    }
    // The test raises plain transforms on the same layer itself, as the lift promises to.
    const float c = claws->_rootCanvas->Transform().LossyScale().y;
    const auto stepShadows = [&] {
        for (std::size_t i = 0; i < shadows.size(); ++i) {
            engine::Vec3 world = shadows[i]->Position();
            if (world.y >= endY) {
                arrived[i] = true;
                continue;
            }
            world.y += claws->Speed() * c * static_cast<float>(kFrame);
            shadows[i]->SetPosition(world);
            heights[i].push_back(shadows[i]->localPosition.y);
        }
    };
    // On the screen a box shows the blur its last update worked out: that of the step before the last.
    const auto expectBlur = [&](std::size_t i) {
        const auto& h = heights[i];
        const float world = boxes[i]->transform().Position().y;
        if (arrived[i] || h.size() < 3 || world < 0 || world > engine::Canvas::kDesignHeight) return;
        const float v = static_cast<float>((h[h.size() - 2] - h[h.size() - 3]) / kFrame);
        const float t = factory::Clamp01((v - 40) / (60 - 40));
        EXPECT_EQ(boxes[i]->_blur[1]->Color().a, factory::BlurLayerAlpha(1, 2, t)) << boxes[i]->gameObject().Name();
    };

    long long passed = 0;
    int computed = 0;
    for (; computed < 10000 && claws->IsMovingBox(); ++computed) {
        const long long frames = engine::World::Get().PassIdleFrames(kFrame, 1000);
        for (long long f = 0; f < frames; ++f) {
            stepShadows();
            ASSERT_EQ(std::count(arrived.begin(), arrived.end(), true),
                      std::count_if(boxes.begin(), boxes.end(), [](Box* b) { return !b->gameObject().ActiveSelf(); }))
                << "passed over an arrival";
        }
        passed += frames;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (arrived[i]) continue;
            ASSERT_EQ(boxes[i]->transform().localPosition, shadows[i]->localPosition) << "passed";
            expectBlur(i);
        }
        stepShadows();
        Step(kFrame);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            ASSERT_EQ(boxes[i]->gameObject().ActiveSelf(), !arrived[i]) << boxes[i]->gameObject().Name();
            if (arrived[i]) continue;
            ASSERT_EQ(boxes[i]->transform().localPosition, shadows[i]->localPosition);
            expectBlur(i);
        }
    }
    EXPECT_FALSE(claws->IsMovingBox());
    EXPECT_GT(passed, 10 * computed) << "the fast-forward passed few frames";
}

// A box waiting to slide over while a lifted box is in its way: the lift says how long it stays refused,
// and the frame in which it is let on comes as it does stepped, never inside a pass.
TEST_F(FastForwardTest, ABoxRefusedRoomIsLetOnInTheFrameItIsSteppedAndTheFramesBeforePass) {
    Step(kFrame);
    Box& waiting = MakeBox("Waiting", 330);
    // How many frames after the lifted box's start the waiting one is let on, asked after each frame.
    const auto run = [&](bool fastForward, long long& passed) {
        Box& lifted = MakeBox("Lifted", 300);
        claws->MoveUpBox(lifted, 0);
        long long frames = 0;
        while (!claws->IsAllowShiftRight(waiting) && frames < 2000) {
            const long long pass = fastForward ? engine::World::Get().PassIdleFrames(kFrame, 1000) : 0;
            if (pass > 0) {
                EXPECT_FALSE(claws->IsAllowShiftRight(waiting)) << "let on in a passed frame " << frames + pass;
            }
            passed += pass;
            frames += pass;
            Step(kFrame);
            ++frames;
        }
        while (claws->IsMovingBox()) Step(kFrame);  // the next run starts with an empty lift
        return frames;
    };
    long long none = 0, passed = 0;
    const long long stepped = run(false, none);
    const long long forwarded = run(true, passed);
    EXPECT_GT(stepped, 30);
    EXPECT_LT(stepped, 2000);
    EXPECT_EQ(forwarded, stepped);
    EXPECT_GT(passed, stepped / 2) << "the fast-forward passed few frames";
}

TEST_F(FastForwardTest, ATruckSlotOpensInTheSameFrameAndEmptiesItsFillingAsSteppedFramesWould) {
    auto* slot = engine::GameObject::Create("Slot", canvas)->AddComponent<AutoTimer>();
    slot->_filling = engine::GameObject::Create("Filling", &slot->gameObject())->AddComponent<engine::Image>();
    Step(kFrame);
    // The slot's filling after each frame until it opens, stepped and then fast-forwarded.
    const auto run = [&](bool fastForward) {
        std::vector<float> fillings;
        slot->RunTimer();
        while (!slot->IsEnabled() && fillings.size() < 2000) {
            const long long passed = fastForward ? engine::World::Get().PassIdleFrames(kFrame, 1000) : 0;
            EXPECT_FALSE(slot->IsEnabled()) << "opened in a passed frame";
            fillings.insert(fillings.end(), static_cast<std::size_t>(passed), -1.0f);  // not seen
            Step(kFrame);
            fillings.push_back(slot->_filling->FillAmount());
        }
        return fillings;
    };
    const std::vector<float> stepped = run(false);
    const std::vector<float> forwarded = run(true);
    ASSERT_EQ(forwarded.size(), stepped.size()) << "opened in another frame";
    EXPECT_NEAR(static_cast<double>(stepped.size()), 8 * 60, 1);  // an 8 s wait
    for (std::size_t frame = 0; frame < stepped.size(); ++frame) {
        if (forwarded[frame] < 0) continue;
        EXPECT_EQ(forwarded[frame], stepped[frame]) << "frame " << frame;
    }
    EXPECT_GT(std::count(forwarded.begin(), forwarded.end(), -1.0f), 400) << "the fast-forward passed few frames";
}

TEST_F(FastForwardTest, AShrinkingSubjectLetsTheFramesPassAndEndsAtTheSameSizeInTheSameFrame) {
    const float savedSize = GDAnts::Data().SizeSubject;
    GDAnts::Data().SizeSubject = 1.5f;
    auto* object = engine::GameObject::Create("Subject", canvas, [](engine::GameObject& root) {
        auto* subject = root.AddComponent<Subject>();
        subject->_root = engine::GameObject::Create("Root", &root);
        subject->_root->Transform().sizeDelta = {60, 100};
    });
    auto& subject = *object->GetComponent<Subject>();
    const engine::RectTransform& root = subject._root->Transform();
    Step(kFrame);
    // The root's scale and height after each frame of a 0.5 s shrink, stepped and then fast-forwarded.
    const auto run = [&](bool fastForward) {
        std::vector<engine::Vec3> frames;
        subject.SetDefaultSize();
        subject.SetSmallSize(0.5f);
        while (frames.size() < 60) {
            const auto left = static_cast<long long>(59 - frames.size());
            const long long passed = fastForward ? engine::World::Get().PassIdleFrames(kFrame, std::min(7LL, left)) : 0;
            frames.insert(frames.end(), static_cast<std::size_t>(passed), engine::Vec3{-1, -1, -1});  // not seen
            Step(kFrame);
            frames.push_back({root.localScale.x, root.localScale.y, root.localPosition.y});
        }
        return frames;
    };
    const std::vector<engine::Vec3> stepped = run(false);
    const std::vector<engine::Vec3> forwarded = run(true);
    ASSERT_EQ(forwarded.size(), stepped.size());
    EXPECT_GT(stepped[10].x, 1.0f);
    EXPECT_EQ(stepped.back(), (engine::Vec3{1, 1, 0}));
    long long seen = 0;
    for (std::size_t frame = 0; frame < stepped.size(); ++frame) {
        if (forwarded[frame].x < 0) continue;
        ++seen;
        EXPECT_EQ(forwarded[frame], stepped[frame]) << "frame " << frame;
    }
    EXPECT_LT(seen, 20) << "the shrink held the fast-forward up";
    GDAnts::Data().SizeSubject = savedSize;
}

}  // namespace
}  // namespace tw::test
