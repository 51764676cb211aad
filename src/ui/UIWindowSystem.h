#pragma once
// Shows the game's modal windows one at a time from a request queue. This first version keeps the
// queue and raises the show and hide events; the windows themselves join it with the interface.
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "ui/WindowId.h"

class StageBox;

class UIWindowSystem : public engine::Component {
public:
    engine::Event<WindowId> OnShowWindow;
    engine::Event<WindowId> OnHideWindow;

    // Queues a window; a window already queued or shown is not queued again.
    void RequestToShowWindow(WindowId id);
    // Closes the shown window and shows the next queued one.
    void RequestToHideCurrentWindow();
    // Hand their data to the window at once, even when the request only joins the queue.
    void ShowUpgradeStageWindow(StageBox* stageBox);
    void ShowUpgradeFactoryWindow() { RequestToShowWindow(WindowId::UpgradeFactory); }
    void ShowNewStageWindow(int stage);
    void ShowGotMoney(double money);

    StageBox* UpgradeStageBox() const { return _upgradeStageBox; }
    int NewStageNumber() const { return _newStage; }
    double GotMoneyAmount() const { return _gotMoney; }

    WindowId CurrentWindow() const { return _buffer.empty() ? WindowId::None : _buffer.front(); }
    const std::vector<WindowId>& Queue() const { return _buffer; }

private:
    std::vector<WindowId> _buffer;
    StageBox* _upgradeStageBox = nullptr;
    int _newStage = -1;
    double _gotMoney = 0;
};
