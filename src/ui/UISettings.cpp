/*
 * Turns button clicks into changes of stored state and redraws the switch icons from that state.
 * One animation clip serves both directions of the panel, and a named routine deactivates the
 * panel once the backward run has had time to end. Pasting takes two steps: the parsed code waits
 * in _pasted while the window asks, and taking or cancelling empties it.
 */
#include "ui/UISettings.h"

#include "core/GDAnts.h"
#include "core/QuillonOther.h"
#include "core/SaveTransfer.h"
#include "engine/Clipboard.h"
#include "engine/SceneManager.h"
#include "ui/LessMotion.h"

namespace {
constexpr const char* kHideRoutine = "toHideSettings";
}

void UISettings::Awake() {
    if (auto* panel = _settingsContainer.get()) panel->gameObject().SetActive(false);
    if (auto* window = _pasteWindow.get()) window->SetActive(false);
    refreshIcons();
}

void UISettings::OnClickSettings() {
    auto* panel = _settingsContainer.get();
    if (!panel || !_showSettings) return;
    // A hide still pending from an earlier click would otherwise cut the restarted slide-out
    // short.
    StopRoutine(kHideRoutine);
    panel->Stop();
    auto* state = panel->State(_showSettings->Name());
    if (!state) return;
    if (!panel->gameObject().ActiveSelf()) {
        panel->gameObject().SetActive(true);
        state->SetTime(0);
        state->SetSpeed(1);
        panel->Play(_showSettings->Name());
        return;
    }
    // The backward run starts from the clip's end. At speed -1 it lasts Length() seconds, the same
    // time the hide routine waits, so a clip of 0.5 seconds is hidden after 0.5 seconds.
    state->SetTime(state->Length());
    state->SetSpeed(-1);
    panel->Play(_showSettings->Name());
    StartRoutine(kHideRoutine, toHideSettings(state->Length()));
}

void UISettings::OnClickVibrationButton() {
    auto& data = GDAnts::Data();
    data.Vibration = !data.Vibration;
    refreshIcons();
}

void UISettings::OnClickCopySaveCode() { engine::Clipboard::SetText(SaveTransfer::Export()); }

void UISettings::OnClickPasteSaveCode() {
    // Replaces whatever an earlier paste left waiting, so the game described in the window is the
    // one that would be taken.
    _pasted = SaveTransfer::Read(engine::Clipboard::Text());
    std::string text;
    if (const auto* game = _pasted.data.get()) {
        // The level is stored counting from 0 and shown counting from 1: a stored 4 reads as Level
        // 5.
        text = "Play the pasted game?\nLevel " + std::to_string(game->GameInfo.CurrentGameLevel() + 1) + ", $" +
               QuillonUtils::Other::SetStringNumberInFormatK(game->GameInfo.CurrentMoney(), false, false) +
               "\nThis game is kept as a backup.";
    } else {
        text = "This save code cannot be used:\n" + _pasted.problem + ".";
    }
    if (auto* label = _pasteText.get()) label->SetText(text);
    if (auto* take = _pasteTakeButton.get()) take->SetActive(_pasted.data != nullptr);
    if (auto* window = _pasteWindow.get()) window->SetActive(true);
}

void UISettings::OnClickTakePastedGame() {
    // Nothing is waiting after a refused code, a cancel or an earlier take, so such a click
    // changes nothing.
    if (!_pasted.data) return;
    if (auto* window = _pasteWindow.get()) window->SetActive(false);
    SaveTransfer::Take(std::move(_pasted));
    _pasted = {};
    engine::SceneManager::LoadScene(engine::SceneManager::ActiveSceneName());
}

void UISettings::OnClickCancelPaste() {
    _pasted = {};
    if (auto* window = _pasteWindow.get()) window->SetActive(false);
}

void UISettings::OnClickLessMotionButton() {
    LessMotion::Set(!LessMotion::On());
    refreshIcons();
}

void UISettings::refreshIcons() {
    const bool on = GDAnts::Data().Vibration;
    if (auto* icon = _vibrateIconOn.get()) icon->SetActive(on);
    if (auto* icon = _vibrateIconOff.get()) icon->SetActive(!on);
    const bool still = LessMotion::On();
    if (auto* icon = _lessMotionIconOn.get()) icon->SetActive(still);
    if (auto* icon = _lessMotionIconOff.get()) icon->SetActive(!still);
}

engine::Routine UISettings::toHideSettings(double seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (auto* panel = _settingsContainer.get()) panel->gameObject().SetActive(false);
}
