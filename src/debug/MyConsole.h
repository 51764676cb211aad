#pragma once
// The small console: quick cheats on buttons (open stages, game levels, money by powers of ten) and a
// full reset of the saved game and the settings. Unlike the developer console's money field, its money
// goes straight into the progress, not through the factory.
#include "engine/Component.h"

class MyConsole : public engine::Component {
public:
    static constexpr const char* kWindowTitle = "Small console";
    static constexpr int kUnlockAllCalls = 31;

    void ToShow() { _root = true; }
    void ToHide() { _root = false; }
    bool IsShown() const { return _root; }

    // Opens the next stage while the column has one left.
    void ToUnlockStage();
    // Opens every stage of the column (it asks for 31 openings, never more than the column holds).
    void ToUnlockAllStages();
    void ToUpGameLevel(int levels);
    // 10 to the numberOfZeros, to the spendable and then the lifetime money.
    void ToAddMoney(int numberOfZeros);
    // A fresh saved game and no settings at all (the stored consent goes too), then the game quits.
    void ToResetGameData();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnOverlay() override;

private:
    bool _root = false;
};
