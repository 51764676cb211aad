#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "StageGame.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/ScrollRect.h"
#include "stages/Ant.h"
#include "stages/Stage.h"

namespace {

// The real game played by one script, either computing every frame or passing the frames in which nothing
// is due; each is a fresh process state, so that the two plays start alike.
class ScriptedPlay : public tw::test::StageGame {
public:
    void TestBody() override {}
    using StageGame::Speed;
    using StageGame::StageAt;

    struct Result {
        std::vector<std::string> snapshots;  // after each step of the script
        bool queued = false;                 // seen frame by frame
        long long passed = 0;                // frames a fast-forward passed over
        long long frames = 0;                // in all
        long long heldByServices = 0;        // computed only because a service's answer could come
    };

    Result Play(bool passing, const std::vector<std::function<void()>>& script) {
        PrepareStage(0, 9);  // five ants
        PrepareStage(1, 4);
        BootIntoGame();
        // The boot's length follows the machine's clock; the game counts from its scene's start.
        const long long start = engine::Time::FrameCount();
        Result result;
        const auto advance = [&](long long frames) {
            while (frames > 0) {
                if (passing) {
                    const long long passed = engine::World::Get().PassIdleFrames(kFrame, frames - 1);
                    frames -= passed;
                    result.passed += passed;
                    result.frames += passed;
                    // A service's answer is due in real time, however fast the frames run: not the ants'.
                    if (engine::World::Get().IdleBlocker() == "http") ++result.heldByServices;
                }
                Step(kFrame);
                --frames;
                ++result.frames;
                for (const auto& ant : StageAt(0).Ants()) result.queued = result.queued || ant->IsWaitingForBox();
            }
            result.snapshots.push_back(snapshot(engine::Time::FrameCount() - start));
        };
        for (const auto& action : script) {
            action();
            advance(kStepFrames);
        }
        return result;
    }

    // Plays the script both ways and expects the same game after each of its steps.
    static void ExpectAlike(const std::vector<std::function<void()>>& script) {
        Result stepped, passing;
        {
            ScriptedPlay play;
            stepped = play.Play(false, script);
        }
        {
            ScriptedPlay play;
            passing = play.Play(true, script);
        }
        EXPECT_TRUE(stepped.queued) << "the script must make ants queue at the box";
        // Frames passed over are what the comparison checks: were few passed, the two plays would be one.
        EXPECT_GT(passing.passed + passing.heldByServices, passing.frames / 10)
            << "passed " << passing.passed << " of " << passing.frames << ", " << passing.heldByServices
            << " held by the services";
        ASSERT_EQ(stepped.snapshots.size(), passing.snapshots.size());
        for (std::size_t i = 0; i < stepped.snapshots.size(); ++i)
            EXPECT_EQ(passing.snapshots[i], stepped.snapshots[i]) << "after step " << i << " of the script";
    }

    // An odd length, so that the steps do not line up with the trips.
    static constexpr long long kStepFrames = 7 * 60 + 13;

    // The ants of the first stage that walk some way into the game, and where they stand once the frames
    // their stage says they can pass have gone by, stepped one by one or passed at once.
    struct Walks {
        long long frames = 0;            // the frames the stage said its walking ants can pass
        std::vector<std::string> where;  // per ant that walked
        bool endsNext = false;           // stepped: in the frame after them one of them arrives or queues
    };
    Walks PassWalks(bool atOnce) {
        PrepareStage(0, 9);  // five ants
        BootIntoGame();
        for (int i = 0; i < 150; ++i) Step(kFrame);
        Stage& stage = StageAt(0);
        std::vector<const Ant*> walking;
        for (const auto& ant : stage.Ants()) {
            if (ant->IsWalking() && !ant->IsWaitingForBox()) walking.push_back(ant.get());
        }
        Walks walks;
        walks.frames = stage.ColumnFramesToPass(Ant::kWalkHorizon);
        if (atOnce) {
            stage.PassColumnFrames(walks.frames);
        } else {
            for (long long i = 0; i < walks.frames; ++i) Step(kFrame);
        }
        char number[64];
        for (const Ant* ant : walking) {
            std::snprintf(number, sizeof number, "%a %a", ant->Position().x, ant->Position().y);
            walks.where.emplace_back(number);
        }
        if (!atOnce) {
            Step(kFrame);
            for (const Ant* ant : walking)
                walks.endsNext = walks.endsNext || !ant->IsWalking() || ant->IsWaitingForBox();
        }
        return walks;
    }

    // Frame by frame over a while of queueing at the box: whether, in every frame in which a queued ant
    // walks on, the column had said the frames could not pass; and whether one did walk on at all.
    struct QueueMoves {
        bool seen = false;
        bool allAsked = true;
    };
    QueueMoves WatchQueue() {
        PrepareStage(0, 9);  // five ants
        BootIntoGame();
        QueueMoves moves;
        Stage& stage = StageAt(0);
        Speed().SpeedUpX4();  // the box keeps the ants waiting
        for (int i = 0; i < 60 * 60; ++i) {
            if (i % 120 == 0) stage.OnAntSpeedUp();
            std::vector<std::pair<const Ant*, engine::Vec2>> queued;
            for (const auto& ant : stage.Ants()) {
                if (ant->IsWalking() && ant->IsWaitingForBox()) queued.emplace_back(ant.get(), ant->Position());
            }
            const long long frames = stage.ColumnFramesToPass(Ant::kWalkHorizon);
            Step(kFrame);
            for (const auto& [ant, at] : queued) {
                // It may walk on right into the box and queue there.
                if (ant->IsWalking() && ant->Position() == at) continue;
                moves.seen = true;
                moves.allAsked = moves.allAsked && frames == 0;
            }
        }
        return moves;
    }

private:
    static std::string snapshot(long long frame) {
        std::string out = "frame " + std::to_string(frame) + " money ";
        char number[64];
        std::snprintf(number, sizeof number, "%a", Info().CurrentMoney());
        out += number;
        for (int s = 0; s < 2; ++s) {
            Stage& stage = StageAt(s);
            out += "\nstage " + std::to_string(s) + (stage.IsActiveStage() ? " on" : " off");
            if (auto* box = stage.GetBoxManager()->CurrentBox()) out += " box " + std::to_string(box->CountSubjects());
            for (const auto& ant : stage.Ants()) {
                const engine::Vec2 p = ant->Position();
                std::snprintf(number, sizeof number, " (%a %a", p.x, p.y);
                out += number;
                out += std::string(ant->IsRunning() ? " running" : "") + (ant->IsWaitingForBox() ? " waiting" : "") +
                       (ant->MovingToFactory() ? " toBox" : "") + (ant->SpeedX() > 1 ? " hurried" : "") + ")";
            }
        }
        return out;
    }
};

void scrollTo(float position) {
    engine::World::Get().FindObjectOfType<engine::ScrollRect>()->SetVerticalNormalizedPosition(position);
}

// Queueing at the box, a tap, the game-speed boost, a level that adds an ant, and the top stages scrolled
// out of view and back: every ant stands at the same place, bit for bit, and the game has made the same
// money, whether the frames were computed one by one or passed over.
TEST(AntWalkFastForwardTest, AScriptedGameEndsAlikeSteppedAndPassingIdleFrames) {
    ScriptedPlay::ExpectAlike({[] {}, [] { ScriptedPlay::StageAt(0).OnAntSpeedUp(); },
                               [] { ScriptedPlay::Speed().SpeedUpX4(); },
                               [] {
                                   // Upgrades until the stage has another ant.
                                   const std::size_t ants = ScriptedPlay::StageAt(0).Ants().size();
                                   while (ScriptedPlay::StageAt(0).Ants().size() == ants)
                                       ScriptedPlay::StageAt(0).OnClickStage();
                               },
                               [] { scrollTo(0); },  // the top stages leave the visible band
                               [] { scrollTo(1); }, [] { ScriptedPlay::StageAt(1).OnAntSpeedUp(); }});
}

// The frames a stage says its walking ants can pass, passed at once, leave each of them where walking
// them frame by frame leaves it, bit for bit; and in the frame after them one of them arrives or queues,
// so the stage asked for no frame it could have left to a fast-forward.
TEST(AntWalkFastForwardTest, TheFramesAStageSaysItsAntsCanPassLeaveThemWhereWalkingDoes) {
    ScriptedPlay::Walks stepped, passed;
    {
        ScriptedPlay play;
        stepped = play.PassWalks(false);
    }
    {
        ScriptedPlay play;
        passed = play.PassWalks(true);
    }
    ASSERT_FALSE(stepped.where.empty()) << "ants must be walking";
    EXPECT_GT(stepped.frames, 0);
    EXPECT_EQ(passed.frames, stepped.frames);
    EXPECT_EQ(passed.where, stepped.where);
    EXPECT_TRUE(stepped.endsNext);
}

}  // namespace

namespace {

// A queued ant walks on in the frame after the ant ahead of it has left the queue: that frame is one the
// column asks for, though the walk waits on the column's clock alone.
TEST(AntWalkFastForwardTest, AQueuedAntWalksOnOnlyInAFrameTheColumnAskedFor) {
    ScriptedPlay play;
    const ScriptedPlay::QueueMoves moves = play.WatchQueue();
    ASSERT_TRUE(moves.seen) << "a queued ant must walk on";
    EXPECT_TRUE(moves.allAsked);
}

}  // namespace
