#include "debug/FPSDisplay.h"

#include <imgui.h>

#include <cmath>
#include <cstdio>

#include "engine/Time.h"

namespace {

// A float as the game's number printing shows it: no trailing zeros ("1", "26", "1.5").
std::string shortNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

}  // namespace

void FPSDisplay::Update() {
    // Real time: the read-out is about the machine, not about how fast the game is made to run.
    deltaTime += (static_cast<float>(engine::Time::UnscaledDeltaTime()) - deltaTime) * 0.1f;
}

std::string FPSDisplay::Text() const {
    // Before the first frame there is no rate to show rather than an infinite one.
    const long fps = deltaTime > 0 ? std::lround(1.0f / deltaTime) : 0;
    char line[64];
    std::snprintf(line, sizeof line, "%.1f ms (%ld fps)", deltaTime * 1000.0f, fps);
    return std::string(line) + "\n" + shortNumber(static_cast<float>(engine::Time::TimeScale())) + " TimeScale";
}

FPSDisplay::Area FPSDisplay::TextArea(float screenWidth, float screenHeight) const {
    const float height = screenHeight / 50.0f;
    const std::string text = Text();
    const ImVec2 size = ImGui::GetFont()->CalcTextSizeA(height, screenWidth, 0.0f, text.c_str());
    const int column = static_cast<int>(_anchorText) % 3, row = static_cast<int>(_anchorText) / 3;
    // Placed in the strip of the top fiftieth of the screen as the anchor says; the second line hangs below.
    const float x = column == 0 ? 0.0f : (column == 1 ? (screenWidth - size.x) / 2 : screenWidth - size.x);
    const float lineHeight = size.y / 2;
    const float y = row == 0 ? 0.0f : (row == 1 ? (height - lineHeight) / 2 : height - lineHeight);
    return {x, y, size.x, size.y, height};
}

void FPSDisplay::OnOverlay() {
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    const Area area = TextArea(screen.x, screen.y);
    // Behind the debug windows, so that the log window's title bar and close box stay on top of it.
    ImGui::GetBackgroundDrawList()->AddText(
        ImGui::GetFont(), area.fontSize, {area.x, area.y},
        ImGui::GetColorU32({_colorText.r, _colorText.g, _colorText.b, _colorText.a}), Text().c_str());
}
