/*
 * Starts the offline offer and runs the two timed offers as separate routines that share one place
 * on screen. Awake, Start and the return from pause all go through runGame, which asks for the
 * offline window after a short delay. Start also launches the watchers, the magic-anthill one only
 * when its A/B switch is on. Before running its button, each watcher needs isBonusFieldBusy to be
 * true, which here means that the place is free.
 */
#include "bonuses/UIBonuses.h"

#include "abtest/ABTestAnt.h"
#include "balance/TimeScaleManager.h"
#include "bonuses/BonusServices.h"
#include "bonuses/UIRewardWindowDataOfflineBonus.h"
#include "core/GDAnts.h"
#include "engine/Log.h"
#include "ui/UIWindowSystem.h"

namespace {

constexpr double kOfflineDelay = 0.2;
constexpr double kClearFactoryStartDelay = 10;
constexpr double kClearFactoryPause = 120;
constexpr double kClearFactoryPoll = 10;
constexpr double kMagicAnthillPoll = 1;

bool isSpeedUp() {
    auto* manager = bonuses::TimeScale();
    return manager && manager->IsSpeedUp();
}

}  // namespace

void UIBonuses::Awake() { runGame(); }

void UIBonuses::Start() {
    runGame();
    if (ABTestAnt::Instance()->SpeedBoostBonus()) StartRoutine("toWatchMagicAnthill", toWatchMagicAnthill());
    StartRoutine("toWatchClearFactory", toWatchClearFactory());
}

void UIBonuses::OnApplicationPause(bool paused) {
    if (!paused) runGame();
}

// A button that is not wired counts as not running, so it does not keep the other offer from
// showing.
bool UIBonuses::isBonusFieldBusy() const {
    const bool magic = _magicAnthillButton && _magicAnthillButton->IsRunButton();
    const bool clear = _clearFactoryButton && _clearFactoryButton->IsRunButton();
    return !magic && !clear;
}

void UIBonuses::runGame() {
    engine::Log::Info("Try show BonusOffline");
    // Each request waits on its own; the window system queues the offline window only once.
    StartRoutine("toOfferOffline", toOfferOffline());
}

engine::Routine UIBonuses::toOfferOffline() {
    co_await engine::WaitForSeconds(kOfflineDelay);
    // Read after the delay, not when the request was made. Earnings of exactly kOfflineMinimum are
    // still offered.
    if (UIRewardWindowDataOfflineBonus::GetValueOfBonus() < kOfflineMinimum) co_return;
    if (auto* windows = bonuses::Windows()) windows->RequestToShowWindow(WindowId::BonusOffline);
}

engine::Routine UIBonuses::toWatchMagicAnthill() {
    const auto& ab = *ABTestAnt::Instance();
    co_await engine::WaitForSeconds(static_cast<double>(ab.SpeedBoostBonusStartDelayInSecond()));
    for (;;) {
        auto* button = _magicAnthillButton.get();
        // No wait lies between this check and Run, so the other watcher cannot step in between the
        // two.
        if (button && !isSpeedUp() && isBonusFieldBusy() && bonuses::IsRewardReady()) {
            button->Run(static_cast<float>(ab.SpeedBoostBonusShowTimeInSecond()));
            // Counted from the moment the button is run, so the time it is on screen is part of
            // this pause.
            co_await engine::WaitForSeconds(static_cast<double>(ab.SpeedBoostBonusFrequencyInSecond()));
        } else {
            co_await engine::WaitForSeconds(kMagicAnthillPoll);
        }
    }
}

engine::Routine UIBonuses::toWatchClearFactory() {
    co_await engine::WaitForSeconds(kClearFactoryStartDelay);
    for (;;) {
        auto* button = _clearFactoryButton.get();
        const auto stored = GDAnts::Data().GameInfo.BoxInfoForFactory.size();
        // The box count is read afresh on each pass: 99 boxes lead to another poll 10 seconds
        // later, 100 run the button.
        if (button && stored >= static_cast<std::size_t>(kBoxesForClearFactory) && isBonusFieldBusy()) {
            button->Run(kClearFactoryShowSeconds);
            co_await engine::WaitForSeconds(kClearFactoryPause);
        } else {
            co_await engine::WaitForSeconds(kClearFactoryPoll);
        }
    }
}
