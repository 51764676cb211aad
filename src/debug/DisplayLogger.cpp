/*
 * Collects the game's log lines while enabled and draws them in a window on the overlay pass.
 * append() receives the lines through the subscription made in OnEnable() and trims the store,
 * while drawWindow() picks its rows through VisibleLogs(). The mutex guards the records alone; the
 * window's flags and rectangle are used without it. The mutex is not recursive, so no method that
 * takes it may be called while it is held.
 */
#include "debug/DisplayLogger.h"

#include <imgui.h>

#include <string>

#include "debug/DebugTools.h"
#include "engine/input/Input.h"

namespace {

ImVec4 toImGui(engine::Color c) { return {c.r, c.g, c.b, c.a}; }

void tooltip(const char* text) {
    // The text goes in as an argument, so a percent sign in it is not read as a format.
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", text);
}

}  // namespace

engine::Color DisplayLogger::LogTypeColor(LogType type) {
    switch (type) {
        case LogType::Error:
        case LogType::Exception: return {1, 0, 0, 1};
        case LogType::Warning: return {1, 0.92f, 0.016f, 1};
        case LogType::Assert:
        case LogType::Log: return {1, 1, 1, 1};
    }
    // Reached only by a value outside the enumeration.
    return {1, 1, 1, 1};
}

void DisplayLogger::Awake() {
    show = DebugTools::OpenWindows().contains(DebugTools::kLog);
    const float width = static_cast<float>(engine::Input::ScreenWidth());
    const float height = static_cast<float>(engine::Input::ScreenHeight());
    // A margin is left on each side: 1280 by 720 gives a window of 1240 by 680 at 20, 20.
    windowRect = {margin, margin, width - 2 * margin, height - 2 * margin};
}

void DisplayLogger::OnEnable() {
    // The callback holds this object's address, so the subscription must end before the object
    // does; OnDestroy() calls OnDisable() for that.
    _listener = engine::Log::Listen([this](engine::LogLevel level, const std::string& line) { append(level, line); });
}

void DisplayLogger::OnDisable() { _listener.Reset(); }

void DisplayLogger::OnDestroy() {
    OnDisable();
    if (show) {
        DebugTools::OpenWindows().insert(DebugTools::kLog);
    } else {
        DebugTools::OpenWindows().erase(DebugTools::kLog);
    }
}

void DisplayLogger::append(engine::LogLevel level, const std::string& message) {
    // Levels other than Warning and Error are stored as plain Log records.
    LogType type = LogType::Log;
    if (level == engine::LogLevel::Warning) type = LogType::Warning;
    if (level == engine::LogLevel::Error) type = LogType::Error;
    std::lock_guard guard(_lock);
    logs.push_back({message, {}, type});
    while (logs.size() > kMaxLogs) logs.pop_front();
}

std::vector<DisplayLogger::Log> DisplayLogger::Logs() const {
    // The records are copied under the lock, so the caller can read them while new lines arrive.
    std::lock_guard guard(_lock);
    return {logs.begin(), logs.end()};
}

std::vector<std::size_t> DisplayLogger::VisibleLogs() const {
    std::lock_guard guard(_lock);
    std::vector<std::size_t> visible;
    for (std::size_t i = 0; i < logs.size(); ++i) {
        // The comparison is with the record just before, not with all earlier ones: messages A, A,
        // B, A give the indexes 0, 2, 3.
        if (collapse && i > 0 && logs[i].message == logs[i - 1].message) continue;
        visible.push_back(i);
    }
    return visible;
}

void DisplayLogger::Clear() {
    std::lock_guard guard(_lock);
    logs.clear();
}

void DisplayLogger::DrawToggleButton() {
    if (ImGui::Button("<< LOG LOG LOG >>")) ToggleShow();
    tooltip("Show log.");
}

void DisplayLogger::OnOverlay() {
    if (show) drawWindow();
}

void DisplayLogger::drawWindow() {
    // The size taken in Awake() is not usable when the screen measured no more than two margins,
    // so ImGui's display size stands in.
    if (windowRect.width <= 0 || windowRect.height <= 0) {
        const ImVec2 screen = ImGui::GetIO().DisplaySize;
        windowRect = {margin, margin, screen.x - 2 * margin, screen.y - 2 * margin};
    }
    // Applied only when the window appears, so it does not undo the tester's dragging. The
    // rectangle saved below brings a reopened window back to its last place.
    ImGui::SetNextWindowPos({windowRect.x, windowRect.y}, ImGuiCond_Appearing);
    ImGui::SetNextWindowSize({windowRect.width, windowRect.height}, ImGuiCond_Appearing);
    // See-through, so that the game goes on visibly behind a long log.
    ImGui::SetNextWindowBgAlpha(0.75f);
    // ImGui takes the window's identity from the part after ### and shows only the part before it.
    const std::string title = "Console###" + std::to_string(kWindowId);
    bool open = true;
    if (ImGui::Begin(title.c_str(), &open, ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoCollapse)) {
        const float footer = ImGui::GetFrameHeightWithSpacing();
        // The negative height leaves one row free below the list for the buttons.
        ImGui::BeginChild("records", {0, -footer}, false, ImGuiWindowFlags_HorizontalScrollbar);
        // Measured before the rows are laid out, with one pixel of slack for rounding.
        const bool atBottom = ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - 1;
        // VisibleLogs() takes the lock itself, so it has to finish before the guard below.
        const auto visible = VisibleLogs();
        {
            std::lock_guard guard(_lock);
            // Only the rows scrolled into view are laid out, which keeps a full store of 3000
            // records cheap to draw.
            ImGuiListClipper clipper;
            clipper.Begin(static_cast<int>(visible.size()));
            while (clipper.Step()) {
                for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row) {
                    const std::size_t index = visible[static_cast<std::size_t>(row)];
                    // The lock was free between choosing the rows and drawing them, so each index
                    // is checked again.
                    if (index >= logs.size()) continue;
                    const Log& record = logs[index];
                    const std::string label =
                        record.stackTrace.empty() ? record.message : record.message + " /// " + record.stackTrace;
                    ImGui::PushStyleColor(ImGuiCol_Text, toImGui(LogTypeColor(record.type)));
                    ImGui::TextUnformatted(label.c_str());
                    ImGui::PopStyleColor();
                }
            }
        }
        // New lines keep the list at its end unless the tester scrolled up to read.
        if (atBottom) ImGui::SetScrollHereY(1.0f);
        ImGui::EndChild();
        // Clear() takes the lock too, so it is called after the guarded block has ended.
        if (ImGui::Button("Clear")) Clear();
        tooltip("Clear the contents of the console.");
        ImGui::SameLine();
        ImGui::Checkbox("Collapse", &collapse);
        tooltip("Hide repeated messages.");
        const ImVec2 position = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
        windowRect = {position.x, position.y, size.x, size.y};
    }
    ImGui::End();
    if (!open) show = false;
}
