#pragma once
// Shows the game's modal windows one at a time, in request order, over a shadow that dims the game.
// Invariants: while a window is shown its id is the first of Queue(); an id is queued at most once; at
// most one window root is visible through this system. The events are raised inside the request and
// close calls, so a listener that requests or closes a window runs that step before the call returns.
// The back key closes what is shown, puts the quit confirmation first and the closed window after it.
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/WindowData.h"
#include "ui/WindowDataReceivers.h"
#include "ui/WindowId.h"

class StageBox;
class UIGotMoney;

class UIWindowSystem : public engine::Component {
public:
    static constexpr double kShadowFadeSeconds = 0.2;

    engine::Event<WindowId> OnShowWindow;
    engine::Event<WindowId> OnHideWindow;

    // Scene wiring: every window, and the full-screen dimming layer behind them.
    std::vector<WindowData> _windows;
    engine::Ref<engine::CanvasGroup> _shadow;
    // The windows that receive their data before they are requested.
    engine::Ref<UIStageBoxWindow> _upgradeStageWindow;
    engine::Ref<UIStageNumberWindow> _newStageWindow;
    engine::Ref<UIGotMoney> _gotMoneyWindow;

    // Queues a window; one already queued or shown is not queued again, nor one without a window.
    void RequestToShowWindow(WindowId id);
    // Closes the shown window and shows the next queued one; nothing happens when none is shown.
    void RequestToHideCurrentWindow();
    // The first window registered under the id; null (and logged) when there is none.
    const WindowData* GetWindowData(WindowId id) const;

    // Hand their data to the window at once, even when the request only joins the queue.
    void ShowUpgradeStageWindow(StageBox* stageBox);
    void ShowUpgradeFactoryWindow() { RequestToShowWindow(WindowId::UpgradeFactory); }
    void ShowNewStageWindow(int stage);
    void ShowGotMoney(double money);

    int NewStageNumber() const { return _newStage; }
    double GotMoneyAmount() const { return _gotMoney; }

    // Bound to the quit confirmation's button.
    void QuitGame();

    WindowId CurrentWindow() const { return _currentWindow ? _currentWindow->Id : WindowId::None; }
    const std::vector<WindowId>& Queue() const { return _buffer; }

protected:
    void Awake() override;
    void Update() override;
    // Only a held back key makes it act; frames without one may pass.
    long long FramesToPass() const override;

private:
    bool backKeyActs() const;
    void show(WindowId id);
    void hide(const WindowData& window);
    void setShadow(bool use);
    engine::Routine toShadow(bool use);
    void onUnlockedStage();

    std::optional<WindowData> _currentWindow;
    std::vector<WindowId> _buffer;
    int _newStage = -1;
    double _gotMoney = 0;
};
