#include "autoplay/ProgressReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/GDAnts.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "support/TempDataFolder.h"
#include "support/WorldFixture.h"

namespace {

// Money that comes half a minute into every game minute, in an update ahead of the report's and in the
// first frame a fast-forward computes after its pass: a row not written in its own minute's frame
// shows the next payment in its sums.
class Payer : public engine::Component {
protected:
    void Update() override {
        if (engine::Time::FrameCount() < _payIn) return;
        GDAnts::Data().GameInfo.AddMoney(100.0 * ++_paid);
        _payIn += 60 * 60;
    }
    long long FramesToPass() const override { return std::max(0LL, _payIn - engine::Time::FrameCount() - 1); }

private:
    long long _payIn = 30 * 60;
    int _paid = 0;
};

class ProgressReportTest : public tw::test::WorldFixture {
protected:
    // Five game minutes, frame by frame or fast-forwarded (the frames in which nothing is due passed).
    std::string reportOf(bool passing) {
        engine::World::Get().Reset();
        GDAnts::SetData(GDContainer{});
        const auto path = dataFolder / (passing ? "passing.csv" : "stepped.csv");
        engine::GameObject::Create("Payer")->AddComponent<Payer>();
        auto* report = engine::GameObject::Create("Report")->AddComponent<autoplay::ProgressReport>();
        EXPECT_TRUE(report->Open(path.string()));
        if (passing) {
            RunFor(5 * 60 + 1);
        } else {
            StepFrames((5 * 60 + 1) * 60);
        }
        return tw::test::ReadBytes(path);
    }
};

TEST_F(ProgressReportTest, WritesTheSameRowsWhetherTheFramesBetweenThemPassOrAreComputed) {
    const std::string stepped = reportOf(false);
    EXPECT_EQ(reportOf(true), stepped);
    EXPECT_NE(stepped.find("\n300,"), std::string::npos) << stepped;
}

}  // namespace
