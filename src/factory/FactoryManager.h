#pragma once
// Money and game level: every earning of the game goes through AddMoney; the top bar shows the money and
// the progress towards the next game level, whose button takes the level-up and, every fifth level,
// opens the next stage. Under the money the top bar shows the income per second of the last game
// minute of payments.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "factory/IncomeRate.h"

class FactoryManager : public engine::Component {
public:
    // Scene wiring.
    engine::Ref<engine::Text> _currentMoney;
    engine::Ref<engine::Text> _currentLevel;
    engine::Ref<engine::Text> _moneyMulipierText;
    engine::Ref<engine::Text> _incomeRate;
    engine::Ref<engine::GameObject> _fillingOfLevelProugress;  // its width shows the level progress
    engine::Ref<engine::GameObject> _levelUpButton;

    // Raised after a game level-up, before a stage opens.
    engine::Event<> OnGameLevelUP;

    // Money boost: 1 normally, 2 while the money boost bonus runs.
    std::int32_t XBoostMoney() const { return _xBoostMoney; }
    void SetXBoostMoney(std::int32_t boost) { _xBoostMoney = boost; }

    void AddMoney(double money);
    // Takes the next game level when enough money has been earned since the last one; otherwise nothing.
    void MakeGameLevelUp();

protected:
    void Awake() override;
    void Update() override;
    // The rate label only follows the clock while nothing is paid: the last frame passed shows it.
    long long FramesToPass() const override;
    void PassFrames(long long frames) override;

private:
    void updateMoney();
    void updateLevelProgress();
    void updateLevelText();
    double earnedForLevel() const;
    double needForLevel() const;

    std::int32_t _xBoostMoney = 1;
    float _maxWidthOfLevelProugress = 0;
    IncomeRate _income;
    double _shownRate = -1;  // the rate the label was last written for
};
