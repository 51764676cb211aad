#pragma once
// The bonus controller: offers the offline earnings when the game starts and whenever it comes back
// from pause, and runs the two watchers that pop up the timed offers in their shared place: the magic
// anthill (while a video is ready and no speed boost runs) and the clear factory (once a hundred boxes
// wait in the load dock).
#include "bonuses/UIClearFactoryButton.h"
#include "bonuses/UIMagicAnthillButton.h"
#include "engine/Component.h"
#include "engine/Object.h"

class UIBonuses : public engine::Component {
public:
    static constexpr double kOfflineMinimum = 2;  // smaller offline earnings are not offered
    static constexpr int kBoxesForClearFactory = 100;
    static constexpr float kClearFactoryShowSeconds = 10;

    // Scene wiring: the two offers that share one place on screen.
    engine::Ref<UIMagicAnthillButton> _magicAnthillButton;
    engine::Ref<UIClearFactoryButton> _clearFactoryButton;

    // True exactly when neither timed offer is on screen, that is when their shared place is free.
    bool isBonusFieldBusy() const;

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    void runGame();
    engine::Routine toOfferOffline();
    engine::Routine toWatchMagicAnthill();
    engine::Routine toWatchClearFactory();
};
