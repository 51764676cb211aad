/*
 * Edits the display order of the stages as a list in which an item's index is its place. Init()
 * fills the list from the stage manager and sorts it by the saved display numbers. Up() and Down()
 * then shift single items through moveTo(), which does the bounds handling. Nothing reaches the
 * progress until AcceptAndExit() writes the places back. Whether the window is shown passes from
 * one scene load to the next through DebugTools::OpenWindows().
 */
#include "debug/ConsoleOrderSubjects.h"

#include <imgui.h>

#include <algorithm>

#include "core/GDAnts.h"
#include "debug/DebugTools.h"
#include "director/GameDirector.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "stages/Stage.h"
#include "stages/StageManager.h"

void ConsoleOrderSubjects::Awake() { _shown = DebugTools::OpenWindows().contains(DebugTools::kStageOrder); }

// Open from the start (a reload, the command line): the column is built by now.
void ConsoleOrderSubjects::Start() {
    // ShowRoot() also builds the list on first use, so the flag keeps an order already being
    // edited from being rebuilt.
    if (_shown && !_initialized) Init();
}

void ConsoleOrderSubjects::OnDestroy() {
    if (_shown) {
        DebugTools::OpenWindows().insert(DebugTools::kStageOrder);
    } else {
        DebugTools::OpenWindows().erase(DebugTools::kStageOrder);
    }
}

void ConsoleOrderSubjects::Init() {
    // Set before the lookups, so without a director or stage manager the list stays empty and
    // later calls do not try again.
    _initialized = true;
    _itemDatas.clear();
    auto* director = GameDirector::Instance();
    auto* stages = director ? director->StageManager() : nullptr;
    if (!stages) return;
    for (int p = 0; p < stages->GetStageCount(); ++p) {
        const Stage* stage = stages->GetStage(p);
        if (!stage) continue;
        _itemDatas.push_back({{stage->StageBox().StageData.NameSubject}, stage->StageBox()});
    }
    // Each item goes to the place of its stage's display number, in turn, as a child placed among its
    // siblings would: a saved order with gaps or doubles still gives every stage one row.
    const std::vector<ItemData> created = _itemDatas;
    // The loop walks a copy because moveTo() reorders the list under it, so each item is found
    // again by its EthalonNumberOfStage. With stages A, B, C and display numbers 2, 0, 1, moving A
    // to 2 gives B C A, and the moves of B to 0 and C to 1 leave it so.
    for (std::size_t i = 0; i < created.size(); ++i) {
        const auto at = std::find_if(_itemDatas.begin(), _itemDatas.end(), [&](const ItemData& item) {
            return item.StageBox.EthalonNumberOfStage == created[i].StageBox.EthalonNumberOfStage;
        });
        moveTo(static_cast<std::size_t>(at - _itemDatas.begin()), created[i].StageBox.NumberOfStage);
    }
}

// Takes the item out and puts it back at a clamped place. A source outside the list is ignored,
// which also covers a search that found nothing, as its index equals the size. After the erase the
// list is one shorter, so inserting at the old last index appends.
void ConsoleOrderSubjects::moveTo(std::size_t from, int to) {
    if (from >= _itemDatas.size()) return;
    const int last = static_cast<int>(_itemDatas.size()) - 1;
    const auto place = static_cast<std::size_t>(std::clamp(to, 0, last));
    ItemData item = std::move(_itemDatas[from]);
    _itemDatas.erase(_itemDatas.begin() + static_cast<std::ptrdiff_t>(from));
    _itemDatas.insert(_itemDatas.begin() + static_cast<std::ptrdiff_t>(place), std::move(item));
}

void ConsoleOrderSubjects::Up(int position) {
    if (position > 0) moveTo(static_cast<std::size_t>(position), position - 1);
}

void ConsoleOrderSubjects::Down(int position) {
    // For the last item the target lies one past the end, and the clamp in moveTo() puts it back
    // where it was.
    if (position >= 0) moveTo(static_cast<std::size_t>(position), position + 1);
}

void ConsoleOrderSubjects::ShowRoot() {
    if (!_initialized) Init();
    _shown = true;
}

void ConsoleOrderSubjects::HideRoot() { _shown = false; }

void ConsoleOrderSubjects::AcceptAndExit() {
    if (!_initialized) Init();
    auto& info = GDAnts::Data().GameInfo;
    // Places count from 0 without gaps, so saved numbers such as 0, 3, 3 become 0, 1, 2.
    for (std::size_t place = 0; place < _itemDatas.size(); ++place) {
        info.SetOrderNumberOfStage(_itemDatas[place].StageBox.EthalonNumberOfStage, static_cast<int>(place));
    }
    engine::Log::Info("ConsoleOrderSubjects>> the new stage order takes effect at the next start");
    HideRoot();
    engine::Application::Quit();
}

void ConsoleOrderSubjects::OnOverlay() {
    if (!_shown) return;
    ImGui::SetNextWindowPos({60, 150}, ImGuiCond_FirstUseEver);
    bool open = true;
    if (ImGui::Begin(kWindowTitle, &open, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse)) {
        for (int place = 0; place < static_cast<int>(_itemDatas.size()); ++place) {
            // The arrows have the same names in every row, so the place tells their ImGui ids
            // apart.
            ImGui::PushID(place);
            // A click reorders the list in the middle of the loop. The size stays the same, so the
            // index remains valid and the caption below shows the item now at this place.
            if (ImGui::ArrowButton("up", ImGuiDir_Up)) Up(place);
            ImGui::SameLine();
            if (ImGui::ArrowButton("down", ImGuiDir_Down)) Down(place);
            ImGui::SameLine();
            ImGui::Text("%d. %s", place + 1, _itemDatas[static_cast<std::size_t>(place)].UIItem.Value.c_str());
            ImGui::PopID();
        }
        ImGui::Separator();
        if (ImGui::Button("Accept and quit")) AcceptAndExit();
        ImGui::SameLine();
        ImGui::TextDisabled("the order is used at the next start");
    }
    ImGui::End();
    if (!open) HideRoot();
}
