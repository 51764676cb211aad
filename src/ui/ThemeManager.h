#pragma once
// Dresses the scene in the chosen theme once per scene load: pictures, panel colours, the shadows'
// colours (keeping their alpha, which others fade) and the clouds. The saved CurrentThemeIndex chooses
// the theme unless DebugThemeIndex is above 0; the index is clamped into the list. Any target may be
// left unset; scene builders add the images they want themed.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/Theme.h"

class ThemeManager : public engine::Component {
public:
    using ImageRef = engine::Ref<engine::Image>;

    // Scene wiring.
    int DebugThemeIndex = -1;
    std::vector<Theme> _themes;
    ImageRef Factory;
    ImageRef FactoryBottom;
    ImageRef Background;
    ImageRef BackgroundBottomOfGame;
    std::vector<ImageRef> Panel;
    std::vector<ImageRef> PanelDark;
    ImageRef ShadowOfWindows;
    ImageRef BackgroundFrameCounterForFactory;
    ImageRef Ground;
    ImageRef AntShadow;
    std::vector<ImageRef> ItemsOnPanelIamges;
    std::vector<engine::Ref<engine::Text>> ItemsOnPanelTM;
    engine::Ref<engine::GameObject> RootClouds;

    bool Initialized() const { return _initialized; }
    std::vector<Theme> Themes() const { return _themes; }
    // The theme in use; a default theme when the list is empty.
    Theme GetCurrent() const;
    // Applies the current theme; does nothing once applied.
    void Init();

protected:
    void Awake() override { Init(); }

private:
    bool _initialized = false;
};
