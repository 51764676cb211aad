#include "ui/UIWindowSystem.h"

#include <algorithm>

void UIWindowSystem::RequestToShowWindow(WindowId id) {
    if (std::find(_buffer.begin(), _buffer.end(), id) != _buffer.end()) return;
    _buffer.push_back(id);
    if (_buffer.size() == 1) OnShowWindow.Invoke(id);
}

void UIWindowSystem::RequestToHideCurrentWindow() {
    if (_buffer.empty()) return;
    const WindowId closed = _buffer.front();
    _buffer.erase(_buffer.begin());
    OnHideWindow.Invoke(closed);
    if (!_buffer.empty()) OnShowWindow.Invoke(_buffer.front());
}

void UIWindowSystem::ShowUpgradeStageWindow(StageBox* stageBox) {
    _upgradeStageBox = stageBox;
    RequestToShowWindow(WindowId::UpgradeStage);
}

void UIWindowSystem::ShowNewStageWindow(int stage) {
    _newStage = stage;
    RequestToShowWindow(WindowId::NewStage);
}

void UIWindowSystem::ShowGotMoney(double money) {
    _gotMoney = money;
    RequestToShowWindow(WindowId::GotMoney);
}
