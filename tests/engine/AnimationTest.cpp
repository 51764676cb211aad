/*
 * Checks clip playback by stepping the world in 1/60 s frames and reading the result from a
 * transform. Apart from the remainder and track tests, the tests play clips built by slide, whose
 * x equals the percentage of the clip reached, so a pose check is also a check of the clip's time.
 * Animation is driven through its named states, Animator through states and a speed parameter. The
 * last two tests run the same scene twice, once frame by frame and once with PassIdleFrames, and
 * demand identical results.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipTime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/WorldFixture.h"

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::GameObject;
using engine::WrapMode;

constexpr double kFrame = 1.0 / 60.0;

// x goes 0 -> 100 over the clip.
std::shared_ptr<AnimationClip> slide(const std::string& name, float length, WrapMode wrap = WrapMode::Once) {
    auto clip = std::make_shared<AnimationClip>(name, length, wrap);
    // The empty path addresses the object that plays the clip. Values between two keys are linear,
    // so x at a quarter of the clip is 25.
    clip->AddTrack("", AnimatedProperty::PositionX, {{0, 0}, {length, 100}});
    return clip;
}

// A looping clip's place must be the library's remainder to the bit, or a long run drifts from a replay.
TEST(ClipTimeTest, WrapIntoIsTheRemainderToTheBit) {
    // fmod keeps the sign of the time, so a negative rest is lifted by one length: -2.5 into 7.3
    // gives -2.5 + 7.3 = 4.8. A rest of -0.0 is not below zero and stays as it is.
    const auto remainder = [](double time, double length) {
        const double rest = std::fmod(time, length);
        return rest < 0 ? rest + length : rest;
    };
    const float lengths[] = {0.5f, 0.3f, 1.0f / 3, 0.45f, 7.3f, 1e-3f};
    for (const float length : lengths) {
        std::vector<double> times = {0, -0.0, 1e-9, -2.5, 1e12, 1e300, std::nextafter(double{length}, 0.0)};
        // The neighbours of a whole number of laps are where a place worked out by dividing and
        // rounding down can land on the wrong side of the lap boundary.
        for (const double laps : {1.0, 2.0, 3.0, 1e3, 7e5, 1e8, 6e8}) {
            const double whole = laps * length;
            times.insert(times.end(), {whole, std::nextafter(whole, 0.0), std::nextafter(whole, 1e301)});
        }
        for (const double step : {1.0 / 60, 0.02, 1.37 / 60}) {  // a clock summed frame by frame
            double time = 0;
            for (int frame = 0; frame < 20000; ++frame) times.push_back(time += step);
        }
        for (const double time : times) {
            SCOPED_TRACE(testing::Message() << "time " << time << " length " << length);
            // Comparing bits tells 0.0 from -0.0, which == would call equal.
            ASSERT_EQ(std::bit_cast<std::uint64_t>(engine::WrapInto(time, length)),
                      std::bit_cast<std::uint64_t>(remainder(time, length)));
        }
    }
}

class AnimationTest : public tw::test::WorldFixture {
protected:
    GameObject* object = GameObject::Create("Box");
    engine::Animation* player = object->AddComponent<engine::Animation>();
    float X() const { return object->Transform().localPosition.x; }
};

struct TimingCase {
    float length, speed;
    int frames;  // frames of 1/60 s until the clip has ended
};

TEST_F(AnimationTest, ClipEndsAfterLengthOverSpeedToTheFrame) {
    // The frame count is length / |speed| * 60: the last case gives 0.3 / 1.5 = 0.2 s, which is 12
    // frames. Rounding in the summed time must not add a frame or take one away.
    const TimingCase cases[] = {{0.5f, 1, 30}, {0.5f, 2, 15}, {0.5f, -1, 30}, {1.0f, 0.5f, 120}, {0.3f, -1.5f, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << " speed " << c.speed);
        player->AddClip(slide("Clip", c.length));
        player->State("Clip")->SetSpeed(c.speed);
        ASSERT_TRUE(player->Play("Clip"));
        StepFrames(c.frames - 1, kFrame);
        EXPECT_TRUE(player->IsPlaying("Clip"));
        Step(kFrame);
        EXPECT_FALSE(player->IsPlaying());
        EXPECT_FLOAT_EQ(X(), c.speed > 0 ? 100 : 0) << "a finished clip holds its last pose";
        EXPECT_EQ(player->State("Clip")->Time(), 0) << "and rewinds";
    }
}

TEST_F(AnimationTest, AClipAddedUnderAnotherNameGoesByThatNameUntilReplaced) {
    player->AddClip(slide("Push", 1), "BoxPush");
    ASSERT_NE(player->State("BoxPush"), nullptr);
    EXPECT_EQ(player->State("Push"), nullptr);
    EXPECT_EQ(player->State("BoxPush")->Name(), "BoxPush");
    EXPECT_EQ(player->State("BoxPush")->Clip().Name(), "Push");

    player->AddClip(slide("BoxPush", 2));  // the same key: the clip is replaced, now under its own name
    EXPECT_EQ(player->ClipCount(), 1u);
    EXPECT_EQ(player->State("BoxPush")->Name(), "BoxPush");
    EXPECT_FLOAT_EQ(player->State("BoxPush")->Length(), 2);
    EXPECT_TRUE(player->Play("BoxPush"));
}

TEST_F(AnimationTest, NegativeSpeedPlaysBackwardsFromTheEnd) {
    player->AddClip(slide("Lid", 1));
    player->State("Lid")->SetSpeed(-1);
    player->Play("Lid");
    // Play poses the object at once, before a frame has run. At a negative speed that is the end
    // of the clip, although no time had been set on the state.
    EXPECT_FLOAT_EQ(X(), 100);
    // 15 frames are 0.25 s, so the time runs from 1 back to 0.75.
    StepFrames(15, kFrame);
    EXPECT_NEAR(X(), 75, 1e-3);
    EXPECT_NEAR(player->State("Lid")->NormalizedTime(), 0.75, 1e-6);
}

TEST_F(AnimationTest, PlayKeepsATimeSetBeforeItAndOtherwiseRestarts) {
    player->AddClip(slide("Clip", 1));
    auto* state = player->State("Clip");
    // A time set on a stopped state survives Play, so x starts at 50 and 30 frames finish the
    // second half. The finished clip has rewound, and the next Play therefore starts from 0.
    state->SetTime(0.5);
    player->Play("Clip");
    EXPECT_FLOAT_EQ(X(), 50);
    StepFrames(30, kFrame);
    EXPECT_FALSE(player->IsPlaying()) << "half the clip was left";

    player->Play("Clip");
    StepFrames(30, kFrame);
    player->Play("Clip");
    EXPECT_FLOAT_EQ(X(), 0) << "playing a playing clip restarts it";
}

TEST_F(AnimationTest, PlayingOneClipStopsTheOthers) {
    player->AddClip(slide("A", 1));
    player->AddClip(slide("B", 1));
    player->Play("A");
    player->Play("B");
    EXPECT_FALSE(player->IsPlaying("A"));
    EXPECT_TRUE(player->IsPlaying("B"));
    EXPECT_FALSE(player->Play("Missing"));
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(AnimationTest, LoopWrapsAndFiresItsEventOncePerLap) {
    auto clip = slide("Walk", 0.5f, WrapMode::Loop);
    int steps = 0;
    clip->AddEvent(0.25f, [&](GameObject&) { ++steps; });
    player->AddClip(clip);
    player->Play("Walk");
    // 2 s are four laps of 0.5 s, and each lap passes the event at 0.25 s once.
    RunFor(2.0);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(steps, 4);
}

TEST_F(AnimationTest, EventsAtTheEndsFireInBothDirections) {
    auto clip = slide("Push", 0.5f);
    std::vector<std::string> fired;
    clip->AddEvent(0, [&](GameObject&) { fired.push_back("start"); });
    clip->AddEvent(0.5f, [&](GameObject&) { fired.push_back("end"); });
    player->AddClip(clip);
    player->Play("Push");
    RunFor(1.0);
    // The clip has ended and rewound to 0, yet at a negative speed Play starts it from 0.5, so the
    // end event comes first and the start event last.
    player->State("Push")->SetSpeed(-1);
    player->Play("Push");
    RunFor(1.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"start", "end", "end", "start"}));
}

TEST_F(AnimationTest, TracksReachChildrenColoursGroupsAndFills) {
    GameObject* lid = GameObject::Create("Lid", object);
    GameObject* left = GameObject::Create("Left", lid);
    auto* image = left->AddComponent<engine::Image>();
    auto* group = object->AddComponent<engine::CanvasGroup>();
    auto clip = std::make_shared<AnimationClip>("Show", 1.0f);
    // Paths are child names joined by slashes, relative to the sampled object. The track for
    // Missing finds no target and must leave the others working.
    clip->AddTrack("Lid", AnimatedProperty::Rotation, {{0, 0}, {1, 90}})
        .AddTrack("Lid/Left", AnimatedProperty::ColorA, {{0, 1}, {1, 0}})
        .AddTrack("Lid/Left", AnimatedProperty::FillAmount, {{0, 0}, {0.5f, 1}})
        .AddTrack("", AnimatedProperty::GroupAlpha, {{0, 0}, {1, 1}})
        .AddTrack("", AnimatedProperty::ScaleY, {{0, 1}, {1, 3}})
        .AddTrack("Missing", AnimatedProperty::PositionY, {{0, 5}});
    // At 0.25 s a track that ends at 0.5 s is half done, hence the fill of 0.5, while scale y is 1
    // + 0.25 * (3 - 1) = 1.5.
    clip->Sample(*object, 0.25f);
    EXPECT_FLOAT_EQ(lid->Transform().localRotation, 22.5f);
    EXPECT_FLOAT_EQ(image->Color().a, 0.75f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.25f);
    EXPECT_FLOAT_EQ(object->Transform().localScale.y, 1.5f);
}

TEST_F(AnimationTest, AFrozenTimeScaleHoldsPlayback) {
    player->AddClip(slide("Clip", 1));
    player->Play("Clip");
    engine::Time::SetTimeScale(0);
    RunFor(2.0);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FLOAT_EQ(X(), 0);
}

TEST_F(AnimationTest, AnimatorSpeedParameterScalesItsState) {
    auto* animator = object->AddComponent<engine::Animator>();
    animator->AddState("AntWalk", slide("AntWalk", 1, WrapMode::Loop), 1, "MultSpeed");
    animator->AddState("AntJump", slide("AntJump", 0.5f));
    EXPECT_EQ(animator->CurrentStateName(), "AntWalk") << "the first state is entered when enabled";
    EXPECT_FLOAT_EQ(animator->GetFloat("MultSpeed"), 1);

    // 30 frames are 0.5 s, and at half speed they move the 1 s clip on by 0.25.
    animator->SetFloat("MultSpeed", 0.5f);
    StepFrames(30, kFrame);
    EXPECT_NEAR(animator->NormalizedTime(), 0.25, 1e-6);
    animator->SetFloat("MultSpeed", 0);
    StepFrames(30, kFrame);
    EXPECT_NEAR(X(), 25, 1e-3) << "a zero parameter holds the pose";

    // At speed 2 the 0.5 s of AntJump take 0.25 s, which is 15 frames, although MultSpeed is still
    // 0.
    animator->SetSpeed(2);
    ASSERT_TRUE(animator->Play("AntJump"));
    StepFrames(15, kFrame);
    EXPECT_EQ(animator->CurrentStateName(), "AntJump");
    EXPECT_NEAR(animator->NormalizedTime(), 1.0, 1e-6) << "the state without a parameter ignores it";
    EXPECT_FALSE(animator->Play("Missing"));
}

TEST_F(AnimationTest, AnimatorHoldingStillMovesOnFromWhereItStopped) {
    auto* animator = object->AddComponent<engine::Animator>();
    animator->AddState("AntWalk", slide("AntWalk", 1, WrapMode::Loop), 1, "MultSpeed");
    StepFrames(15, kFrame);
    animator->SetFloat("MultSpeed", 0);
    StepFrames(30, kFrame);
    EXPECT_NEAR(X(), 25, 1e-3);

    // The held state's clip changes: the new clip's pose at the held time shows at once.
    auto doubled = std::make_shared<AnimationClip>("AntWalk", 1, WrapMode::Loop);
    // Held at 0.25, the walk showed x = 25 with the old clip. The new one gives 0.25 * 200 = 50
    // without the state's time having moved.
    doubled->AddTrack("", AnimatedProperty::PositionX, {{0, 0}, {1, 200}});
    animator->AddState("AntWalk", doubled, 1, "MultSpeed");
    StepFrames(1, kFrame);
    EXPECT_NEAR(X(), 50, 1e-3);

    // The quarter second played now adds to the held 0.25, so the state ends at 0.5 and x at 100.
    // The frames spent holding must not be made up.
    animator->SetFloat("MultSpeed", 1);
    StepFrames(15, kFrame);
    EXPECT_NEAR(animator->NormalizedTime(), 0.5, 1e-6);
    EXPECT_NEAR(X(), 100, 1e-3);
}

TEST_F(AnimationTest, AFinishedPlayerPlaysAgainWhenAStateIsEnabled) {
    player->AddClip(slide("Slide", 0.5f));
    ASSERT_TRUE(player->Play("Slide"));
    StepFrames(60, kFrame);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FLOAT_EQ(X(), 100);

    // Enabling the state is enough to resume playback without Play: 15 frames are half of the 0.5
    // s clip.
    player->State("Slide")->SetTime(0);
    player->State("Slide")->SetEnabled(true);
    StepFrames(15, kFrame);
    EXPECT_NEAR(X(), 50, 1e-3) << "advanced from the time the game set";
}

// A clip as a fast-forward meets it: how it wraps, where its events are, how fast it plays, and
// whether the frames right after Play may pass.
struct PassingCase {
    const char* what;
    WrapMode wrap;
    std::vector<float> events;
    float speed;
    bool passesAtOnce;
};

// What a player shows after a run: the pose, the state, and the events fired with their frames.
struct Outcome {
    float x;
    double time;
    bool playing;
    std::vector<long long> fired;
    // Floats are compared exactly here, so a fast-forward that differs from stepping by one
    // rounding fails.
    bool operator==(const Outcome&) const = default;
};

TEST_F(AnimationTest, AFastForwardPassesAPlayingClipsFramesAndEndsWhereSteppingEnds) {
    // The loop with an event may pass no frames at first, even though its event at 0.4 s is 24
    // frames away. A clip that plays once with its first event at 0.7 s may pass some.
    const PassingCase cases[] = {
        {"once", WrapMode::Once, {}, 1, true},
        {"once, events on the way", WrapMode::Once, {0.7f, 1.9f}, 1, true},
        {"once, an event at its start", WrapMode::Once, {0, 1.9f}, 1, false},
        {"once, backwards", WrapMode::Once, {0.5f}, -0.75f, true},
        {"looping", WrapMode::Loop, {}, 1.3f, true},
        {"looping, an event", WrapMode::Loop, {0.4f}, 1, false},
        {"clamped, an event", WrapMode::ClampForever, {1.2f}, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Outcome> outcomes;
        for (bool fast : {false, true}) {
            // Both runs start from a reset world, so the frame count begins afresh and the frame
            // numbers noted in fired can be compared.
            engine::World::Get().Reset();
            auto* box = GameObject::Create("Box");
            auto* clips = box->AddComponent<engine::Animation>();
            auto clip = slide("Clip", 2.5f, c.wrap);
            Outcome out{};
            for (float t : c.events) {
                clip->AddEvent(t, [&out](GameObject&) { out.fired.push_back(engine::Time::FrameCount()); });
            }
            clips->AddClip(clip);
            clips->State("Clip")->SetSpeed(c.speed);
            StepFrames(2, kFrame);  // until a fixed step has found what has no FixedUpdate
            clips->Play("Clip");
            if (fast) {
                EXPECT_EQ(engine::World::Get().PassIdleFrames(kFrame, 20) > 0, c.passesAtOnce);
                // Runs what is left of the 5 s after the frames already stepped and passed, so
                // that this run also ends at frame 300.
                RunFor(5 - engine::Time::RealtimeSinceStart());
            } else {
                StepFrames(300 - 2, kFrame);
            }
            EXPECT_EQ(engine::Time::FrameCount(), 300);
            out.x = box->Transform().localPosition.x;
            out.time = clips->State("Clip")->Time();
            out.playing = clips->IsPlaying();
            outcomes.push_back(out);
        }
        EXPECT_EQ(outcomes[0], outcomes[1]);
        EXPECT_EQ(outcomes[0].fired.empty(), c.events.empty());
    }
}

TEST_F(AnimationTest, AFastForwardPassesAnAnimatorsFramesAndEndsWhereSteppingEnds) {
    std::vector<std::pair<float, double>> outcomes;
    for (bool fast : {false, true}) {
        engine::World::Get().Reset();
        auto* walker = GameObject::Create("Ant");
        auto* animator = walker->AddComponent<engine::Animator>();
        animator->AddState("AntWalk", slide("AntWalk", 0.8f, WrapMode::Loop), 1.1f, "MultSpeed");
        animator->SetFloat("MultSpeed", 0.7f);
        StepFrames(2, kFrame);
        if (fast) {
            EXPECT_GT(engine::World::Get().PassIdleFrames(kFrame, 20), 0);
            RunFor(5 - engine::Time::RealtimeSinceStart());
        } else {
            StepFrames(300 - 2, kFrame);
        }
        EXPECT_EQ(engine::Time::FrameCount(), 300);
        outcomes.emplace_back(walker->Transform().localPosition.x, animator->NormalizedTime());
    }
    // The pairs are compared exactly, so passed frames have to advance the animator with the same
    // rounding as stepped ones.
    EXPECT_EQ(outcomes[0], outcomes[1]);
}

}  // namespace
