/*
 * Turns a fixed table of colours into the list of themes the game can choose from. Each row passes
 * through themeOf, which paints three gradients into the shared sprite library and stores only
 * their names in the theme, so the pictures have to be looked up there by name. The factory
 * pictures come from a separate list of looks, matched to the rows by position. Reordering either
 * table therefore changes which factory goes with which colours.
 */
#include "content/Themes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "content/art/SpriteNames.h"
#include "engine/Math.h"
#include "engine/ui/Sprite.h"

namespace content {
namespace {

using engine::Color;

// Packs a colour as 0xAARRGGBB. Adding 0.5 before the cast rounds to the nearest step instead of
// down: a channel of 0.5 gives 127.5, then 128, or 0x80. Channels are expected in 0 to 1, since a
// larger byte would spill into its neighbour.
std::uint32_t argb(Color c) {
    auto channel = [](float v) { return static_cast<std::uint32_t>(engine::Lerp(0, 255, v) + 0.5f); };
    return channel(c.a) << 24 | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

// A vertical gradient, top colour first; stretched over whatever it backs.
std::string paintGradient(const std::string& name, Color top, Color bottom) {
    constexpr int kRows = 64;
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->width = 1;
    sprite->height = kRows;
    for (int row = 0; row < kRows; ++row) {
        // Dividing by kRows - 1 makes the last row reach the bottom colour exactly: row 0 gives 0
        // and row 63 gives 1. One pixel is pushed per row, which matches the width of 1.
        const float t = static_cast<float>(row) / (kRows - 1);
        sprite->pixels.push_back(argb(
            {engine::Lerp(top.r, bottom.r, t), engine::Lerp(top.g, bottom.g, t), engine::Lerp(top.b, bottom.b, t), 1}));
    }
    engine::SpriteLibrary::Add(std::move(sprite));
    return name;
}

// The rows below fill these fields by position, and nine neighbours share one type, so a field
// inserted or swapped here shifts colours without a compile error.
struct Palette {
    const char* name;
    Color panel, panelDark, shadow, antShadow, items;
    Color skyTop, skyBottom, earthTop, earthBottom;
    bool clouds;
};

Theme themeOf(const Palette& p, std::string_view factoryLook) {
    const std::string key = p.name;
    Theme theme;
    theme.Name = p.name;
    theme.Panel = p.panel;
    theme.PanelDark = p.panelDark;
    theme.ShadowWindowSystem = p.shadow;
    theme.AntShadow = p.antShadow;
    theme.ItemsOnPanels = p.items;
    // The palette's name keeps the library names apart, as in "ThemeNightBackground"; two palettes
    // with one name would share their sprite names.
    theme.Background = paintGradient("Theme" + key + "Background", p.skyTop, p.skyBottom);
    theme.BackgroundBottomOfGame = paintGradient("Theme" + key + "BackgroundBottom", p.earthTop, p.earthBottom);
    // The same colour at both ends gives a flat fill that matches the top edge of the picture
    // below ground.
    theme.Ground = paintGradient("Theme" + key + "Ground", p.earthTop, p.earthTop);
    theme.Factory = art::FactoryPicture(factoryLook);
    theme.FactoryBottom = art::FactoryBottomPicture(factoryLook);
    theme.BackgroundFrameCounterForFactory = art::FactoryCounterFramePicture(factoryLook);
    theme.UseClouds = p.clouds;
    return theme;
}

}  // namespace

std::vector<Theme> BuildThemes() {
    using engine::Color;
    const Palette palettes[] = {
        {"Classic", Color::RGB(250, 236, 205), Color::RGB(139, 90, 43), Color::RGB(20, 12, 5), Color::RGB(60, 40, 20),
         Color::RGB(70, 45, 20), Color::RGB(120, 190, 240), Color::RGB(205, 232, 250), Color::RGB(150, 100, 60),
         Color::RGB(90, 58, 32), true},
        {"Meadow", Color::RGB(236, 246, 224), Color::RGB(76, 140, 60), Color::RGB(10, 30, 10), Color::RGB(40, 70, 30),
         Color::RGB(40, 70, 30), Color::RGB(110, 200, 245), Color::RGB(215, 240, 250), Color::RGB(125, 95, 60),
         Color::RGB(78, 56, 34), true},
        {"Night", Color::RGB(52, 58, 86), Color::RGB(28, 30, 52), Color::RGB(0, 0, 10), Color::RGB(0, 0, 0),
         Color::RGB(225, 228, 245), Color::RGB(14, 18, 48), Color::RGB(48, 52, 96), Color::RGB(62, 48, 44),
         Color::RGB(30, 24, 24), false},
        {"Desert", Color::RGB(252, 232, 190), Color::RGB(196, 110, 50), Color::RGB(40, 20, 0), Color::RGB(120, 70, 30),
         Color::RGB(90, 50, 20), Color::RGB(250, 190, 120), Color::RGB(252, 230, 180), Color::RGB(214, 160, 96),
         Color::RGB(160, 108, 60), false},
        {"Frost", Color::RGB(230, 242, 250), Color::RGB(70, 120, 170), Color::RGB(10, 20, 40), Color::RGB(60, 90, 120),
         Color::RGB(30, 60, 90), Color::RGB(170, 210, 240), Color::RGB(240, 248, 255), Color::RGB(120, 130, 150),
         Color::RGB(80, 88, 108), true},
    };
    // The loop indexes both tables with one counter, so a new palette needs a new factory look
    // before this compiles.
    static_assert(std::size(palettes) == art::kFactoryLooks.size(), "one factory look per theme");
    std::vector<Theme> themes;
    for (std::size_t i = 0; i < std::size(palettes); ++i) themes.push_back(themeOf(palettes[i], art::kFactoryLooks[i]));
    return themes;
}

}  // namespace content
