/*
 * Changes the player's progress directly from a small window of buttons: stages, game level and
 * money. Each button calls one To method, which works on the GameInfo held by GDAnts, so the
 * change is made at once. The reset is the exception, as it clears the data and the settings and
 * then quits. The window's open state passes through DebugTools::OpenWindows() from one scene load
 * to the next.
 */
#include "debug/MyConsole.h"

#include <imgui.h>

#include <cmath>
#include <string>
#include <utility>

#include "core/GDAnts.h"
#include "debug/DebugTools.h"
#include "director/GameDirector.h"
#include "engine/Application.h"
#include "engine/Settings.h"
#include "stages/StageManager.h"

void MyConsole::Awake() { _root = DebugTools::OpenWindows().contains(DebugTools::kSmallConsole); }

void MyConsole::OnDestroy() {
    if (_root) {
        DebugTools::OpenWindows().insert(DebugTools::kSmallConsole);
    } else {
        DebugTools::OpenWindows().erase(DebugTools::kSmallConsole);
    }
}

// Opens one more stage unless the column has none left: with ten stages, a last opened number of 8
// lets the next one open, while 9 stops here.
void MyConsole::ToUnlockStage() {
    auto& info = GDAnts::Data().GameInfo;
    auto* director = GameDirector::Instance();
    // Without a column to ask, the stage opens as asked.
    if (auto* stages = director ? director->StageManager() : nullptr;
        stages && info.GetLastOpenedStage() + 1 >= stages->GetStageCount())
        return;
    info.OpenNextStage();
}

void MyConsole::ToUnlockAllStages() {
    // A fixed number of calls needs no stage count. With a column, the calls left over after the
    // last stage return without effect.
    for (int i = 0; i < kUnlockAllCalls; ++i) ToUnlockStage();
}

void MyConsole::ToUpGameLevel(int levels) {
    auto& info = GDAnts::Data().GameInfo;
    info.SetCurrentGameLevel(info.CurrentGameLevel() + levels);
}

void MyConsole::ToAddMoney(int numberOfZeros) {
    // The argument is a power of ten: 3 adds 1000 and 6 adds a million. The sum goes to both the
    // current money and the running total, so the two stay in step.
    const double money = std::pow(10.0, numberOfZeros);
    auto& info = GDAnts::Data().GameInfo;
    info.SetCurrentMoney(info.CurrentMoney() + money);
    info.SetAllMoney(info.AllMoney() + money);
}

void MyConsole::ToResetGameData() {
    GDAnts::Reset();
    engine::Settings::DeleteAll();
    // Saved after the deletion and before quitting, so that the emptied settings are what gets
    // stored.
    engine::Settings::Save();
    engine::Application::Quit();
}

void MyConsole::OnOverlay() {
    if (!_root) return;
    ImGui::SetNextWindowPos({60, 390}, ImGuiCond_FirstUseEver);
    bool open = true;
    if (ImGui::Begin(kWindowTitle, &open, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse)) {
        if (ImGui::Button("Unlock stage")) ToUnlockStage();
        ImGui::SameLine();
        if (ImGui::Button("Unlock all stages")) ToUnlockAllStages();
        ImGui::TextUnformatted("Game level");
        for (int levels : {1, 5, 10}) {
            ImGui::SameLine();
            ImGui::PushID(levels);
            if (ImGui::Button(("+" + std::to_string(levels)).c_str())) ToUpGameLevel(levels);
            ImGui::PopID();
        }
        ImGui::TextUnformatted("Money");
        static constexpr std::pair<int, const char*> kAmounts[] = {{3, "+1K"}, {6, "+1M"}, {9, "+1B"}, {12, "+1T"}};
        // The first number of each pair is the count of zeros that ToAddMoney() expects, so it
        // must match its caption: 9 goes with +1B.
        for (const auto& [zeros, caption] : kAmounts) {
            ImGui::SameLine();
            if (ImGui::Button(caption)) ToAddMoney(zeros);
        }
        ImGui::Separator();
        if (ImGui::Button("Reset game data and quit")) ToResetGameData();
    }
    ImGui::End();
    if (!open) ToHide();
}
