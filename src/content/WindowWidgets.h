#pragma once
// The few shapes every modal window is made of, in canvas units. A window's root spans the canvas so
// that a local position under an object at the layer's origin is a canvas point; its panel is centred.
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"

class ThemeManager;
class UIWindowSystem;

namespace content::widgets {

inline constexpr engine::Color kTitleText = engine::Color::RGB(255, 255, 255);
inline constexpr engine::Color kBodyText = engine::Color::RGB(70, 45, 20);
inline constexpr engine::Color kQuitRed = engine::Color::RGB(214, 76, 64);
inline constexpr engine::Color kStayGreen = engine::Color::RGB(72, 160, 80);
inline constexpr engine::Color kPanelLight = engine::Color::RGB(250, 236, 205);
inline constexpr engine::Color kPanelDark = engine::Color::RGB(139, 90, 43);
// Laid over a button that cannot be pressed: it takes the tap and greys the button out.
inline constexpr engine::Color kBlocker = engine::Color::RGB(120, 120, 120, 0.7f);

using engine::shapes::box;
using engine::shapes::panel;
// A picture that never takes the pointer.
engine::Image* picture(const std::string& name, engine::GameObject* parent, engine::Vec2 center, engine::Vec2 size,
                       const std::string& sprite, engine::Color color = {1, 1, 1, 1});
engine::Text* label(const std::string& name, engine::GameObject* parent, engine::Vec2 center, engine::Vec2 size,
                    const std::string& text, float fontSize, engine::Color color);
// A rounded button with a centred caption (its child "Label").
engine::Button* button(const std::string& name, engine::GameObject* parent, engine::Vec2 center, engine::Vec2 size,
                       const std::string& text, engine::Color color);
// The button closes whatever window the system shows when it is pressed.
void closesCurrentWindow(engine::Button& button, UIWindowSystem& system);
// Colours every text under root: a light button (gold) is written in dark ink, not in the white the
// other buttons use.
void recolorTexts(engine::GameObject& root, engine::Color color);
// A grey cover over a button, as its sibling drawn after it, so that it takes the taps meant for it.
engine::GameObject* blocker(const std::string& name, engine::Button& button, float radius);

struct WindowParts {
    engine::GameObject* root;
    engine::GameObject* body;  // the panel, for the window's own contents
    engine::Text* title;
};

// A centred panel with a dark title bar; the theme colours both.
WindowParts window(engine::GameObject& parent, const std::string& name, const std::string& title, engine::Vec2 size,
                   ThemeManager& themes);
// Text in the panel's ink, coloured by the theme.
engine::Text* bodyText(engine::GameObject* body, engine::Vec2 center, engine::Vec2 size, const std::string& text,
                       float fontSize, ThemeManager& themes);

}  // namespace content::widgets

namespace content {
// The names the builders of the game's scenes are written in.
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using namespace widgets;
}  // namespace content
