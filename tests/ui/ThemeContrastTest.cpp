// Every text of every window stays readable in every theme: each text against the picture it is written
// on (the nearest image above it that covers its middle), as the theme has dressed both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "content/Themes.h"
#include "core/GDAnts.h"
#include "director/GameDirector.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "support/GameFixture.h"
#include "ui/UISettings.h"
#include "ui/UIWindowSystem.h"

namespace tw::test {
namespace {

using engine::Color;
using engine::GameObject;

// Large text (every window's text is 34 units or more) needs 3:1.
constexpr double kMinimumContrast = 3.0;

double channel(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double luminance(Color c) { return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b); }
double contrast(Color a, Color b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What an image shows: its tint times the mean of its picture's visible pixels.
Color shownColor(const engine::Image& image, float& coverage) {
    Color tint = image.Color();
    coverage = tint.a;
    const auto& sprite = image.Sprite();
    if (!sprite || sprite->pixels.empty()) return tint;
    double r = 0, g = 0, b = 0, a = 0;
    for (std::uint32_t p : sprite->pixels) {
        const double alpha = (p >> 24) / 255.0;
        r += alpha * ((p >> 16) & 255) / 255.0;
        g += alpha * ((p >> 8) & 255) / 255.0;
        b += alpha * (p & 255) / 255.0;
        a += alpha;
    }
    if (a <= 0) return tint;
    coverage *= static_cast<float>(a / static_cast<double>(sprite->pixels.size()));
    return {static_cast<float>(tint.r * r / a), static_cast<float>(tint.g * g / a), static_cast<float>(tint.b * b / a),
            1};
}

bool covers(const GameObject& object, engine::Vec2 point) {
    engine::Vec2 corners[4];
    object.Transform().GetWorldCorners(corners);
    return point.x >= corners[0].x && point.x <= corners[2].x && point.y >= corners[0].y && point.y <= corners[2].y;
}

// The nearest mostly opaque image above the text, on its own object or an ancestor, that covers its middle.
const engine::Image* background(const engine::Text& text, Color& shown) {
    const engine::Vec2 middle = text.transform().Position().xy();
    for (const GameObject* at = text.gameObject().Parent(); at; at = at->Parent()) {
        const auto* image = at->GetComponent<engine::Image>();
        if (!image || !covers(*at, middle)) continue;
        float coverage = 0;
        shown = shownColor(*image, coverage);
        if (coverage >= 0.5f) return image;
    }
    return nullptr;
}

// Texts made only of symbols (a row of stars, an arrow) are pictures drawn with the font: read for their
// shape, not as words, and drawn in their own colours.
bool isWords(const std::string& text) {
    return text.empty() || std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

void collectTexts(const GameObject& object, std::vector<const engine::Text*>& out) {
    if (const auto* text = object.GetComponent<engine::Text>()) out.push_back(text);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) collectTexts(*object.Child(i), out);
}

std::string pathOf(const GameObject& object) {
    std::string path = object.Name();
    for (const GameObject* at = object.Parent(); at && at->Parent(); at = at->Parent()) path = at->Name() + "/" + path;
    return path;
}

class ThemeContrast : public GameFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ThemeContrast, EveryWindowsTextIsReadableOnWhatItIsWrittenOn) {
    const int index = GetParam();
    GDAnts::Data().CurrentThemeIndex = index;
    BootIntoGame();
    auto* windows = GameDirector::Instance()->UIWindowSystem();
    ASSERT_NE(windows, nullptr);
    std::vector<const GameObject*> roots;
    for (const auto& window : windows->_windows) {
        if (auto* root = window.Root.get()) roots.push_back(root);
    }
    // The settings panel is dressed like a window too.
    auto* settings = engine::World::Get().FindObjectOfType<UISettings>(true);
    ASSERT_NE(settings, nullptr);
    roots.push_back(settings->gameObject().Parent());
    ASSERT_GT(roots.size(), 5u);

    std::ostringstream unreadable;
    int checked = 0;
    for (const GameObject* root : roots) {
        std::vector<const engine::Text*> texts;
        collectTexts(*root, texts);
        for (const engine::Text* text : texts) {
            Color behind;
            if (!isWords(text->GetText()) || !background(*text, behind)) continue;
            ++checked;
            const double ratio = contrast(text->Color(), behind);
            if (ratio < kMinimumContrast) {
                unreadable << "\n  " << pathOf(text->gameObject()) << " \"" << text->GetText() << "\": " << ratio
                           << ":1";
            }
        }
    }
    EXPECT_GT(checked, 20);
    EXPECT_TRUE(unreadable.str().empty()) << content::BuildThemes().at(index).Name << ":" << unreadable.str();
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemeContrast, ::testing::Range(0, static_cast<int>(content::BuildThemes().size())));

}  // namespace
}  // namespace tw::test
