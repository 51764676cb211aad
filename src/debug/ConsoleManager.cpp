/*
 * Draws a debug window whose buttons change the game data in GDAnts directly, while the scene
 * already running takes up theme and sizes when Apply reloads it. OnOverlay runs each frame and
 * turns clicks into calls of the handlers above it. The theme and size captions are cached
 * strings, so code that changes those values must call refreshTexts afterwards. Whether the window
 * is open outlives a scene reload through the set in DebugTools, which OnDestroy writes and Awake
 * reads.
 */
#include "debug/ConsoleManager.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/GDAnts.h"
#include "debug/ConsoleOrderSubjects.h"
#include "debug/DebugTools.h"
#include "director/GameDirector.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "factory/FactoryManager.h"
#include "stages/StageManager.h"
#include "ui/ThemeManager.h"

namespace {

std::string oneDecimal(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Empty when the director or its theme manager does not exist; refreshTexts then shows a dash and
// changeTheme does nothing.
std::vector<Theme> themes() {
    auto* director = GameDirector::Instance();
    auto* manager = director ? director->ThemeManager() : nullptr;
    return manager ? manager->Themes() : std::vector<Theme>{};
}

// The digit filter of the money field: the field takes nothing the console would refuse.
int digitsOnly(ImGuiInputTextCallbackData* data) { return data->EventChar >= '0' && data->EventChar <= '9' ? 0 : 1; }

// A caption and the value between a minus and a plus button: -1 or +1 when one of them was clicked.
int stepper(const char* caption, const std::string& value) {
    int step = 0;
    // Each row has buttons named "prev" and "next"; the caption pushed as an id keeps ImGui from
    // mixing up the rows.
    ImGui::PushID(caption);
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(caption);
    ImGui::SameLine(120);
    if (ImGui::ArrowButton("prev", ImGuiDir_Left)) step = -1;
    ImGui::SameLine();
    ImGui::TextUnformatted(value.c_str());
    ImGui::SameLine(250);
    if (ImGui::ArrowButton("next", ImGuiDir_Right)) step = +1;
    ImGui::PopID();
    return step;
}

}  // namespace

void ConsoleManager::Awake() {
    _root = DebugTools::OpenWindows().contains(DebugTools::kConsole);
    // The stage order editor has its own entry in the set and is hidden here unless that entry is
    // present.
    if (auto* editor = _rootListSubjects.get();
        editor && !DebugTools::OpenWindows().contains(DebugTools::kStageOrder)) {
        editor->HideRoot();
    }
    refreshTexts();
}

void ConsoleManager::OnDestroy() {
    // Both branches are needed: without the erase, a console closed by the player would open again
    // in the next scene.
    if (_root) {
        DebugTools::OpenWindows().insert(DebugTools::kConsole);
    } else {
        DebugTools::OpenWindows().erase(DebugTools::kConsole);
    }
}

void ConsoleManager::OpenConsole() {
    refreshTexts();
    _root = true;
}

void ConsoleManager::HideConsole() { _root = false; }

void ConsoleManager::HideListSubjects() {
    if (auto* editor = _rootListSubjects.get()) editor->HideRoot();
}

void ConsoleManager::OnOpenListSubject() {
    if (auto* editor = _rootListSubjects.get()) editor->ShowRoot();
}

void ConsoleManager::refreshTexts() {
    const auto& data = GDAnts::Data();
    const auto list = themes();
    // A saved index beyond the list shows the theme the scene really uses.
    _valueTheme = list.empty() ? std::string("-")
                               : list[std::clamp(data.CurrentThemeIndex, 0, static_cast<int>(list.size()) - 1)].Name;
    _valueSizenAnt = oneDecimal(data.SizeAnt);
    _valueSizeSubject = oneDecimal(data.SizeSubject);
}

void ConsoleManager::changeTheme(int step) {
    const int count = static_cast<int>(themes().size());
    if (count == 0) return;
    auto& index = GDAnts::Data().CurrentThemeIndex;
    // Clamping first makes the step start from the theme the caption shows: with 3 themes a stored
    // 7 counts as 2, and one step forward gives 0.
    const int current = std::clamp(index, 0, count - 1);
    // Adding count keeps the dividend from going negative, since % keeps the sign in C++. With 3
    // themes, a step back from 0 gives (0 - 1 + 3) % 3 = 2.
    index = (current + step + count) % count;
    refreshTexts();
}

// The size is a reference into the game data, so the clamped result is stored there directly; a
// step past a limit stops at the limit.
void ConsoleManager::changeSize(float& size, float step) {
    size = std::clamp(size + step, kMinSize, kMaxSize);
    refreshTexts();
}

void ConsoleManager::OnPrevSizeAnt() { changeSize(GDAnts::Data().SizeAnt, -kSizeStep); }
void ConsoleManager::OnNextSizeAnt() { changeSize(GDAnts::Data().SizeAnt, +kSizeStep); }
void ConsoleManager::OnPrevSizeSubject() { changeSize(GDAnts::Data().SizeSubject, -kSizeStep); }
void ConsoleManager::OnNextSizeSubject() { changeSize(GDAnts::Data().SizeSubject, +kSizeStep); }

std::optional<double> ConsoleManager::ParseMoney(const std::string& text) {
    // The digit check comes first because from_chars alone would also take a sign, a fraction, an
    // exponent or "inf". Leading zeros pass, so "007" gives 7.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Too many digits for a double: refused rather than turned into infinite money.
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

void ConsoleManager::OnAddMoney() {
    const auto money = ParseMoney(_addMoneyIF);
    if (!money) return;
    auto* director = GameDirector::Instance();
    auto* factory = director ? director->FactoryManager() : nullptr;
    if (!factory) return;
    const auto& info = GDAnts::Data().GameInfo;
    // Two finite amounts can still add up to infinity, so both totals are tried before AddMoney
    // changes anything.
    if (!std::isfinite(info.AllMoney() + *money) || !std::isfinite(info.CurrentMoney() + *money)) {
        engine::Log::Warning("ConsoleManager>> " + _addMoneyIF + " is more money than the game can hold");
        return;
    }
    factory->AddMoney(*money);
    engine::Log::Info("ConsoleManager>> added " + _addMoneyIF + " money");
}

void ConsoleManager::OnIncreaseGameLevel() {
    auto& info = GDAnts::Data().GameInfo;
    info.SetCurrentGameLevel(info.CurrentGameLevel() + 5);
}

void ConsoleManager::Apply() { engine::SceneManager::LoadScene(engine::SceneManager::ActiveSceneName()); }

void ConsoleManager::UnlockAllLevels() {
    auto* director = GameDirector::Instance();
    auto* stages = director ? director->StageManager() : nullptr;
    if (!stages) return;
    auto& info = GDAnts::Data().GameInfo;
    // Stages count from 0, so with 10 stages and 3 as the last opened one the loop runs 10 - 1 - 3
    // = 6 times. The number is taken before the loop because OpenNextStage works on the same info;
    // at zero or below nothing is opened.
    const int missing = stages->GetStageCount() - 1 - info.GetLastOpenedStage();
    for (int i = 0; i < missing; ++i) info.OpenNextStage();
}

void ConsoleManager::ResetUserData() {
    // The reset comes before the reload, so that the new scene starts from the reset data.
    GDAnts::Reset();
    Apply();
}

void ConsoleManager::ResetUserDataAndQuit() {
    GDAnts::Reset();
    engine::Application::Quit();
}

void ConsoleManager::OnOverlay() {
    if (!_root) return;
    ImGui::SetNextWindowPos({40, 110}, ImGuiCond_FirstUseEver);
    // ImGui clears this flag when the close button is clicked; it is acted on after End, once the
    // window is finished.
    bool open = true;
    if (ImGui::Begin(kWindowTitle, &open, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse)) {
        // A step of 0 means no click and skips the handler, so one test covers both buttons.
        if (const int step = stepper("Theme", _valueTheme)) step < 0 ? OnPrevTheme() : OnNextTheme();
        if (const int step = stepper("Ant size", _valueSizenAnt)) step < 0 ? OnPrevSizeAnt() : OnNextSizeAnt();
        if (const int step = stepper("Subject size", _valueSizeSubject))
            step < 0 ? OnPrevSizeSubject() : OnNextSizeSubject();
        if (ImGui::Button("Apply")) Apply();
        ImGui::SameLine();
        ImGui::TextDisabled("reloads the scene with theme and sizes");
        ImGui::Separator();

        ImGui::SetNextItemWidth(150);
        const bool entered = ImGui::InputTextWithHint(
            "##money", "digits", &_addMoneyIF,
            ImGuiInputTextFlags_CallbackCharFilter | ImGuiInputTextFlags_EnterReturnsTrue, digitsOnly);
        ImGui::SameLine();
        // The button stands left of the || so that it is also drawn in the frame where Enter was
        // pressed; the other way round it would be skipped there.
        if (ImGui::Button("Add money") || entered) OnAddMoney();
        if (ImGui::Button("Game level +5")) OnIncreaseGameLevel();
        ImGui::SameLine();
        if (ImGui::Button("Unlock all stages")) UnlockAllLevels();
        if (ImGui::Button("Stage order...")) OnOpenListSubject();
        ImGui::Separator();

        if (ImGui::Button("Reset saved game")) ResetUserData();
        ImGui::SameLine();
        if (ImGui::Button("Reset and quit")) ResetUserDataAndQuit();
    }
    // ImGui wants End for every Begin, even when Begin returned false, so it stays outside the if.
    ImGui::End();
    if (!open) HideConsole();
}
