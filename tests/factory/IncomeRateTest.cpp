/*
 * Steps the clock between payments to check that the top bar's income rate covers a sliding window
 * of 60 seconds.
 */
#include <string>

#include "factory/FactoryFixture.h"
#include "factory/FactoryManager.h"

namespace tw::test {
namespace {

class IncomeRateTest : public FactoryFixture {
protected:
    std::string Shown() const { return director->FactoryManager()->_incomeRate->GetText(); }
};

TEST_F(IncomeRateTest, TheTopBarShowsTheLastMinutesPaymentsPerSecond) {
    BuildFactory();
    auto* manager = director->FactoryManager();
    StepFrames(1, kFrame);
    EXPECT_EQ(Shown(), "$0/s");

    manager->AddMoney(18'000);
    RunFor(30);
    manager->AddMoney(2'400);
    manager->AddMoney(69'600);
    RunFor(20);
    EXPECT_EQ(Shown(), "$1.5K/s");  // 90,000 over 60 s

    // At 65 s only the 72,000 paid at 30 s still counts: 72,000 / 60 = 1,200.
    RunFor(15);  // the first payment is more than a minute old
    EXPECT_EQ(Shown(), "$1.2K/s");
    RunFor(50);
    EXPECT_EQ(Shown(), "$0/s");
}

}  // namespace
}  // namespace tw::test
