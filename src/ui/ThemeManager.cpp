/*
 * Copies one theme's pictures and colours onto the wired scene objects, once per component,
 * normally from Awake. Init marks itself done before it looks at the list, so themes added after a
 * first call with an empty list are not applied. The helpers skip references that resolve to
 * nothing, which lets a scene leave targets out.
 */
#include "ui/ThemeManager.h"

#include <algorithm>

#include "core/GDAnts.h"

namespace {

void setPicture(const ThemeManager::ImageRef& target, const std::string& sprite) {
    if (auto* image = target.get(); image && !sprite.empty()) image->SetSprite(sprite);
}

void setColor(const std::vector<ThemeManager::ImageRef>& targets, engine::Color color) {
    for (const auto& target : targets) {
        if (auto* image = target.get()) image->SetColor(color);
    }
}

void setColorKeepingAlpha(const ThemeManager::ImageRef& target, engine::Color color) {
    if (auto* image = target.get()) image->SetColor({color.r, color.g, color.b, image->Color().a});
}

}  // namespace

Theme ThemeManager::GetCurrent() const {
    if (_themes.empty()) return {};
    // A debug index of 0 counts as unset, so the saved index decides. With three themes, a saved 7
    // is clamped to 2 and a saved -1 to 0.
    const int index = DebugThemeIndex > 0 ? DebugThemeIndex : GDAnts::Data().CurrentThemeIndex;
    return _themes[std::clamp(index, 0, static_cast<int>(_themes.size()) - 1)];
}

void ThemeManager::Init() {
    if (_initialized) return;
    _initialized = true;
    // Without themes the scene keeps the look it was built with.
    if (_themes.empty()) return;
    const Theme theme = GetCurrent();
    setPicture(Factory, theme.Factory);
    setPicture(FactoryBottom, theme.FactoryBottom);
    setPicture(Background, theme.Background);
    setPicture(BackgroundBottomOfGame, theme.BackgroundBottomOfGame);
    setPicture(BackgroundFrameCounterForFactory, theme.BackgroundFrameCounterForFactory);
    setPicture(Ground, theme.Ground);
    setColor(Panel, theme.Panel);
    setColor(PanelDark, theme.PanelDark);
    setColor(ItemsOnPanelIamges, theme.ItemsOnPanels);
    for (const auto& target : ItemsOnPanelTM) {
        if (auto* text = target.get()) text->SetColor(theme.ItemsOnPanels);
    }
    setColorKeepingAlpha(ShadowOfWindows, theme.ShadowWindowSystem);
    setColorKeepingAlpha(AntShadow, theme.AntShadow);
    if (auto* clouds = RootClouds.get()) clouds->SetActive(theme.UseClouds);
}
