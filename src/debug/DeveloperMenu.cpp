/*
 * Draws the DEV button and its menu on every overlay pass and passes each click on to the tool it
 * belongs to. The tools hold their own state: the menu reads it afresh for each checkbox and
 * changes it through the Toggle methods. A tool that is not wired in the scene loses its row, and
 * its Toggle method does nothing. Awake() and OnDestroy() carry the menu and the frame-time
 * read-out over a scene load by way of DebugTools::OpenWindows().
 */
#include "debug/DeveloperMenu.h"

#include <imgui.h>

#include "debug/ConsoleManager.h"
#include "debug/DebugReloadSceneButton.h"
#include "debug/DebugTimeScael.h"
#include "debug/DebugTools.h"
#include "debug/DisplayLogger.h"
#include "debug/FPSDisplay.h"
#include "debug/MyConsole.h"
#include "debug/ServicesWindow.h"
#include "engine/Log.h"
#include "engine/replay/RecordingSwitch.h"
#include "engine/ui/Canvas.h"

namespace {

constexpr float kCornerGap = 6;

// Closing has to erase the name, because the set outlives the scene and a leftover name would open
// the window again after the next load.
void remember(const char* window, bool open) {
    if (open) {
        DebugTools::OpenWindows().insert(window);
    } else {
        DebugTools::OpenWindows().erase(window);
    }
}

}  // namespace

void DeveloperMenu::Awake() {
    const auto& open = DebugTools::OpenWindows();
    _menu = open.contains(DebugTools::kMenu);
    // The read-out has no window flag of its own, so being enabled is what counts as open.
    if (auto* frameTime = _frameTime.get()) frameTime->SetEnabled(open.contains(DebugTools::kFrameTime));
    engine::Log::Info("DeveloperMenu>> developer tools are on (DEV, bottom right; F5 reloads)");
}

void DeveloperMenu::OnDestroy() {
    remember(DebugTools::kMenu, _menu);
    // The read-out does not store its state itself, so the menu does it here. Without a read-out
    // the stored entry stays as it was.
    if (auto* frameTime = _frameTime.get()) remember(DebugTools::kFrameTime, frameTime->Enabled());
}

void DeveloperMenu::ToggleConsole() {
    auto* console = _console.get();
    if (!console) return;
    if (console->IsOpen()) {
        console->HideConsole();
    } else {
        console->OpenConsole();
    }
}

void DeveloperMenu::ToggleSmallConsole() {
    auto* console = _smallConsole.get();
    if (!console) return;
    if (console->IsShown()) {
        console->ToHide();
    } else {
        console->ToShow();
    }
}

void DeveloperMenu::ToggleLog() {
    if (auto* logger = _logger.get()) logger->ToggleShow();
}

void DeveloperMenu::ToggleFrameTime() {
    if (auto* frameTime = _frameTime.get()) frameTime->SetEnabled(!frameTime->Enabled());
}

void DeveloperMenu::ToggleTimeScale() {
    if (auto* timeScale = _timeScale.get()) timeScale->TurnWindow();
}

void DeveloperMenu::ReloadScene() { DebugReloadSceneButton::Reload(); }

void DeveloperMenu::ToggleRecording() {
    if (engine::RecordingSwitch::IsRecording()) {
        engine::RecordingSwitch::Stop();
    } else {
        engine::RecordingSwitch::Start();
    }
}

// The bottom edge of the DEV button in window pixels: the screen's, or the top of what it stands on.
float DeveloperMenu::cornerBottom(float screenHeight) const {
    const engine::GameObject* below = _standOn.get();
    // A missing or inactive object takes up no room, so the button drops to the bottom of the
    // screen.
    if (!below || !below->ActiveInHierarchy()) return screenHeight - kCornerGap;
    engine::Vec2 corners[4];
    below->Transform().GetWorldCorners(corners);
    // The corners are in canvas units and must be converted before they are mixed with window
    // pixels. Screen y grows downwards, so taking the gap away moves the button up.
    return engine::Canvas::CanvasToScreen(corners[1]).y - kCornerGap;
}

void DeveloperMenu::OnOverlay() {
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    const float bottom = cornerBottom(screen.y);
    const ImGuiWindowFlags fixed = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoFocusOnAppearing;
    // The pivot {1, 1} makes the given point the window's bottom right corner, so the button grows
    // up and to the left. On a 1280 by 720 screen with nothing below it, that corner is at 1274,
    // 714.
    ImGui::SetNextWindowPos({screen.x - kCornerGap, bottom}, ImGuiCond_Always, {1, 1});
    ImGui::SetNextWindowBgAlpha(0.6f);
    if (ImGui::Begin("##developer-button", nullptr, fixed)) {
        if (ImGui::Button(kButtonCaption)) ToggleMenu();
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("Developer tools");
    }
    // Must be read before End(), while the button's window is still the current one.
    const float buttonHeight = ImGui::GetWindowHeight();
    ImGui::End();
    if (!_menu) return;
    // The menu stands one gap above the button: with the bottom at 714 and a button window 36
    // high, the menu ends at 672.
    ImGui::SetNextWindowPos({screen.x - kCornerGap, bottom - kCornerGap - buttonHeight}, ImGuiCond_Always, {1, 1});
    bool open = true;
    // The title bar comes back for the menu because it holds the close box. End() is called even
    // when Begin() returns false, as ImGui requires.
    if (ImGui::Begin(kWindowTitle, &open, (fixed & ~ImGuiWindowFlags_NoTitleBar) | ImGuiWindowFlags_NoCollapse))
        drawMenu();
    ImGui::End();
    if (!open) _menu = false;
}

void DeveloperMenu::drawMenu() {
    if (auto* console = _console.get()) {
        // The checkbox works on a copy. Its click goes through the Toggle method, so the tool's
        // own state stays the only one.
        bool shown = console->IsOpen();
        if (ImGui::Checkbox(ConsoleManager::kWindowTitle, &shown)) ToggleConsole();
    }
    if (auto* console = _smallConsole.get()) {
        bool shown = console->IsShown();
        if (ImGui::Checkbox(MyConsole::kWindowTitle, &shown)) ToggleSmallConsole();
    }
    if (auto* logger = _logger.get()) logger->DrawToggleButton();
    if (auto* frameTime = _frameTime.get()) {
        bool shown = frameTime->Enabled();
        if (ImGui::Checkbox("Frame time", &shown)) ToggleFrameTime();
    }
    if (auto* timeScale = _timeScale.get()) {
        bool shown = timeScale->IsWindowShown();
        if (ImGui::Checkbox(DebugTimeScael::kWindowTitle, &shown)) ToggleTimeScale();
    }
    bool services = ServicesWindow::IsShown();
    if (ImGui::Checkbox(ServicesWindow::kWindowTitle, &services)) ServicesWindow::Toggle();
    if (ImGui::Button("Reload scene (F5)")) ReloadScene();
    if (engine::RecordingSwitch::Available()) {
        // Read once, so that the caption and the tooltip agree within a frame even when the click
        // has just switched the recording.
        const bool recording = engine::RecordingSwitch::IsRecording();
        if (ImGui::Button(recording ? kStopRecording : kStartRecording)) ToggleRecording();
        if (ImGui::IsItemHovered()) {
            ImGui::SetTooltip(recording ? "Writes the replay now"
                                        : "Saves, starts the game again from its save and records it\n"
                                          "until it is stopped or the game quits");
        }
    }
}
