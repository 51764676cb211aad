/*
 * Turns a slider position from 0 to 1 into the engine's time scale, and keeps its window open or
 * closed across scene loads.
 */
#include "debug/DebugTimeScael.h"

#include <imgui.h>

#include <algorithm>

#include "debug/DebugTools.h"
#include "engine/Time.h"

void DebugTimeScael::Awake() { _window = DebugTools::OpenWindows().contains(DebugTools::kTimeScale); }

void DebugTimeScael::OnDestroy() {
    if (_window) {
        DebugTools::OpenWindows().insert(DebugTools::kTimeScale);
    } else {
        DebugTools::OpenWindows().erase(DebugTools::kTimeScale);
    }
}

void DebugTimeScael::SetSliderValue(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == _slider) return;
    _slider = value;
    // Position 0 gives 1, 0.5 gives 26 and 1 gives 51.
    engine::Time::SetTimeScale(value * 50.0f + 1.0f);
}

void DebugTimeScael::OnOverlay() {
    if (!_window) return;
    ImGui::SetNextWindowPos({60, 580}, ImGuiCond_FirstUseEver);
    bool open = true;
    if (ImGui::Begin(kWindowTitle, &open, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse)) {
        float value = _slider;
        ImGui::SetNextItemWidth(260);
        const float scale = value * 50.0f + 1.0f;
        // Adding a half before the cut rounds to the nearest whole number: position 0.25 gives
        // 13.5, shown as x14. The slider takes this caption as its format and, as it has no
        // percent sign, prints it as it is.
        const std::string caption = "x" + std::to_string(static_cast<int>(scale + 0.5f));
        if (ImGui::SliderFloat("##timescale", &value, 0.0f, 1.0f, caption.c_str())) SetSliderValue(value);
    }
    ImGui::End();
    if (!open) _window = false;
}
