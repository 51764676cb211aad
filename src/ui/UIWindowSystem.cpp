#include "ui/UIWindowSystem.h"

#include <algorithm>
#include <limits>

#include "core/GDAnts.h"
#include "director/GameDirector.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "ui/LessMotion.h"
#include "ui/UIGotMoney.h"

namespace {
constexpr const char* kShadowRoutine = "toShadow";
}

void UIWindowSystem::Awake() {
    for (const auto& window : _windows) {
        if (window.Root) hide(window);
    }
    if (auto* shadow = _shadow.get()) {
        shadow->SetAlpha(0);
        shadow->gameObject().SetActive(false);
    }
    Listen(GDAnts::Data().GameInfo.OnUnlockedStage, [this] { onUnlockedStage(); });
}

void UIWindowSystem::Update() {
    // Every frame while the back key is held: held over a window with another queued, the first frame
    // shows the queued one and the next asks to quit; once the quit confirmation shows, holding on does
    // nothing more.
    if (!backKeyActs()) return;
    const WindowId closed = CurrentWindow();
    RequestToHideCurrentWindow();
    RequestToShowWindow(WindowId::QuitGame);
    if (closed != WindowId::None) RequestToShowWindow(closed);
}

bool UIWindowSystem::backKeyActs() const {
    return engine::Input::BackKeyHeld() && CurrentWindow() != WindowId::QuitGame;
}

long long UIWindowSystem::FramesToPass() const { return backKeyActs() ? 0 : std::numeric_limits<long long>::max(); }

void UIWindowSystem::RequestToShowWindow(WindowId id) {
    if (std::find(_buffer.begin(), _buffer.end(), id) != _buffer.end()) return;
    // A queued id without a window could never be closed and would block every window behind it.
    if (!GetWindowData(id)) return;
    _buffer.push_back(id);
    if (!_currentWindow) show(_buffer.front());
}

void UIWindowSystem::RequestToHideCurrentWindow() {
    if (!_currentWindow) return;
    _buffer.erase(_buffer.begin());
    const WindowData closed = *_currentWindow;
    _currentWindow.reset();
    hide(closed);
    if (!_buffer.empty() && !_currentWindow) show(_buffer.front());
}

const WindowData* UIWindowSystem::GetWindowData(WindowId id) const {
    auto found = std::find_if(_windows.begin(), _windows.end(), [id](const WindowData& w) { return w.Id == id; });
    if (found != _windows.end()) return &*found;
    engine::Log::Error("#5kjf Not found window.");
    return nullptr;
}

void UIWindowSystem::show(WindowId id) {
    const WindowData* window = GetWindowData(id);
    if (!window) return;
    _currentWindow = *window;
    if (auto* root = window->Root.get()) root->SetActive(true);
    setShadow(true);
    OnShowWindow.Invoke(id);
}

void UIWindowSystem::hide(const WindowData& window) {
    if (auto* root = window.Root.get()) root->SetActive(false);
    setShadow(false);
    OnHideWindow.Invoke(window.Id);
}

void UIWindowSystem::setShadow(bool use) {
    if (!_shadow) return;
    StopRoutine(kShadowRoutine);
    StartRoutine(kShadowRoutine, toShadow(use));
}

engine::Routine UIWindowSystem::toShadow(bool use) {
    double elapsed = 0;
    if (use) _shadow->gameObject().SetActive(true);
    const float target = use ? 1.0f : 0.0f;
    const double fade = LessMotion::On() ? LessMotion::ShortFadeSeconds : kShadowFadeSeconds;
    while (elapsed <= fade) {
        // Each step starts from the alpha reached so far, so the fade eases towards the target.
        _shadow->SetAlpha(engine::Lerp(_shadow->Alpha(), target, static_cast<float>(elapsed / fade)));
        // Real time: a window closed for a full-screen advert fades out while the game stands still.
        elapsed += engine::Time::UnscaledDeltaTime();
        co_await engine::NextFrame();
    }
    _shadow->SetAlpha(target);
    if (!use) _shadow->gameObject().SetActive(false);
}

void UIWindowSystem::onUnlockedStage() {
    const int stage = GDAnts::Data().GameInfo.GetLastOpenedStage();
    auto* window = _newStageWindow.get();
    if (window && window->HasStage(stage)) ShowNewStageWindow(stage);
}

void UIWindowSystem::ShowUpgradeStageWindow(StageBox* stageBox) {
    if (auto* window = _upgradeStageWindow.get(); window && stageBox) window->SetStageBox(*stageBox);
    RequestToShowWindow(WindowId::UpgradeStage);
}

void UIWindowSystem::ShowNewStageWindow(int stage) {
    _newStage = stage;
    if (auto* window = _newStageWindow.get()) window->SetData(stage);
    RequestToShowWindow(WindowId::NewStage);
}

void UIWindowSystem::ShowGotMoney(double money) {
    _gotMoney = money;
    if (auto* window = _gotMoneyWindow.get()) window->setMoney(money);
    RequestToShowWindow(WindowId::GotMoney);
}

void UIWindowSystem::QuitGame() { engine::Application::Quit(); }
