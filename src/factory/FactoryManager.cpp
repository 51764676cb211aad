/*
 * Adds payments to the saved money and to the income window, and redraws the top bar from the
 * saved data. Change events and AddMoney both lead to updateMoney, which also refreshes the level
 * bar and may reveal the level-up button. MakeGameLevelUp then restarts the progress from the
 * money total reached.
 */
#include "factory/FactoryManager.h"

#include <cstdio>
#include <limits>
#include <string>

#include "abtest/ABTestAnt.h"
#include "core/GDAnts.h"
#include "core/QuillonOther.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "factory/FactoryServices.h"
#include "ui/UIWindowSystem.h"

void FactoryManager::Awake() {
    _xBoostMoney = 1;
    // The full width has to be read before AddMoney(0) below, which already rescales the bar from
    // it. The button is likewise hidden first, because that same call may show it again.
    if (auto* bar = _fillingOfLevelProugress.get()) _maxWidthOfLevelProugress = bar->Transform().sizeDelta.x;
    if (auto* button = _levelUpButton.get()) button->SetActive(false);
    AddMoney(0);
    updateLevelProgress();
    updateLevelText();
    auto& info = GDAnts::Data().GameInfo;
    Listen(info.OnUpdateData, [this] { updateLevelText(); });
    Listen(info.OnUpdateData, [this] { updateMoney(); });
    Listen(info.OnUpdateMoney, [this] { updateMoney(); });
    updateMoney();
}

void FactoryManager::AddMoney(double money) {
    GDAnts::Data().GameInfo.AddMoney(money);
    _income.Add(engine::Time::TimeSinceStart(), money);
    updateMoney();
}

void FactoryManager::Update() {
    auto* text = _incomeRate.get();
    if (!text) return;
    const double rate = _income.PerSecond(engine::Time::TimeSinceStart());
    // The stored rate starts at -1, so the first update writes the label even when the income is
    // zero.
    if (rate == _shownRate) return;  // formatted only when it moves
    _shownRate = rate;
    const std::string label = "$" + QuillonUtils::Other::SetStringNumberInFormatK(rate, true, false) + "/s";
    // The rate moves a few times a second at most; an unchanged text is not laid out again.
    if (text->GetText() != label) text->SetText(label);
}

long long FactoryManager::FramesToPass() const { return std::numeric_limits<long long>::max(); }

// One update stands for all the frames passed, since the rate depends only on the clock and the
// recorded payments.
void FactoryManager::PassFrames(long long /*frames*/) { Update(); }

void FactoryManager::updateMoney() {
    if (auto* text = _currentMoney.get())
        text->SetText(
            "$" + QuillonUtils::Other::SetStringNumberInFormatK(GDAnts::Data().GameInfo.CurrentMoney(), false, false));
    if (auto* text = _moneyMulipierText.get()) {
        // With prestige on the label always shows, "x1.00" before the first reset, so that the player
        // knows what a reset will raise.
        const bool show = ABTestAnt::Instance()->UsePrestigeSystem_1();
        text->gameObject().SetActive(show);
        if (show) {
            char label[32];
            std::snprintf(label, sizeof label, "x%.2f", factory::GameBalance().GetMultiplierForPrestigeSystem());
            text->SetText(label);
        }
    }
    updateLevelProgress();
}

double FactoryManager::needForLevel() const {
    return factory::GameBalance().GetAmoutIfMoneyForGameLevel(GDAnts::Data().GameInfo.CurrentGameLevel() + 1);
}

double FactoryManager::earnedForLevel() const {
    const auto& info = GDAnts::Data().GameInfo;
    return info.AllMoney() - info.AllMoneyForLastLevelUp();
}

void FactoryManager::updateLevelProgress() {
    const double need = needForLevel();
    const double earned = earnedForLevel();
    if (need <= earned) {
        if (auto* button = _levelUpButton.get()) button->SetActive(true);
    }
    if (auto* bar = _fillingOfLevelProugress.get()) {
        // Earning 150 of 600 gives 0.25, so a bar 400 wide shrinks to 100. A need of zero counts
        // as full and avoids the division.
        const float ratio = need > 0 ? factory::Clamp01(static_cast<float>(earned / need)) : 1;
        bar->Transform().sizeDelta.x = _maxWidthOfLevelProugress * ratio;
    }
}

// Levels are stored from zero and shown from one.
void FactoryManager::updateLevelText() {
    if (auto* text = _currentLevel.get())
        text->SetText("Level " + std::to_string(GDAnts::Data().GameInfo.CurrentGameLevel() + 1));
}

void FactoryManager::MakeGameLevelUp() {
    if (earnedForLevel() < needForLevel()) return;
    auto& info = GDAnts::Data().GameInfo;
    // Any surplus is not carried over: with 700 earned and 500 needed, the next level still starts
    // from zero.
    info.SetAllMoneyForLastLevelUp(info.AllMoney());
    info.SetCurrentGameLevel(info.CurrentGameLevel() + 1);
    OnGameLevelUP();
    // Hidden before the progress is worked out again, because that step shows the button once more
    // if the next level is already earned.
    if (auto* button = _levelUpButton.get()) button->SetActive(false);
    updateLevelProgress();
    // Uses the level just raised, and opens at most one stage per level-up.
    const int openStages = static_cast<int>(info.GetStageLevels().size());
    if (info.CurrentGameLevel() >= factory::GameBalance().GetLevelForOpenStage(openStages)) info.OpenNextStage();
    if (auto* windows = GameDirector::Instance()->UIWindowSystem())
        windows->RequestToShowWindow(WindowId::BonusLevelUp);
}
