#pragma once
// The real game booted on the headless clock, with handles on its stage column.
#include "balance/TimeScaleManager.h"
#include "core/GDAnts.h"
#include "director/GameDirector.h"
#include "factory/Box.h"
#include "factory/BoxManager.h"
#include "stages/Ant.h"
#include "stages/Stage.h"
#include "stages/StageManager.h"
#include "support/GameFixture.h"

namespace tw::test {

class StageGame : public GameFixture {
protected:
    static constexpr double kFrame = 1.0 / 60;

    static AntsGameInfo& Info() { return GDAnts::Data().GameInfo; }
    static StageManager& Manager() { return *GameDirector::Instance()->StageManager(); }
    static Stage& StageAt(int index) { return *Manager().GetStage(index); }
    static TimeScaleManager& Speed() { return *GameDirector::Instance()->TimeScaleManager(); }
    static Ant& FirstAnt(int stage = 0) { return *StageAt(stage).Ants().front(); }

    // Opens stages up to `stage` and sets its level before the game scene is built.
    static void PrepareStage(int stage, int level) {
        while (!Info().IsOpenedStage(stage)) Info().OpenNextStage();
        Info().SetLevel(stage, level);
    }

    // Steps until the condition holds, at most `seconds` of game time; returns the time it took.
    template <typename Condition>
    static double StepUntil(Condition condition, double seconds = 30) {
        double elapsed = 0;
        while (!condition() && elapsed < seconds) {
            Step();
            elapsed += kFrame;
        }
        return elapsed;
    }
};

}  // namespace tw::test
