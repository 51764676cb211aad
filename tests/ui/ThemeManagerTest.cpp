/*
 * Checks how a ThemeManager picks a theme from a saved index and an optional debug index, and how
 * it dresses a window shadow, a panel and the clouds with it. The saved index lives in the global
 * GDAnts data, so a test writes it first and only then builds a manager, which reads it while it
 * is being created. The fixture swaps in a default container before and after a test so that no
 * index leaks into the next one.
 */
#include "ui/ThemeManager.h"

#include <gtest/gtest.h>

#include "content/Themes.h"
#include "core/GDAnts.h"
#include "engine/GameObject.h"
#include "support/WorldFixture.h"

namespace {

using engine::GameObject;

class ThemeManagerTest : public tw::test::WorldFixture {
protected:
    void SetUp() override { GDAnts::SetData(GDContainer{}); }
    void TearDown() override { GDAnts::SetData(GDContainer{}); }

    // The fields are filled inside the creation callback, because the manager must find its
    // themes, shadow, panel and clouds in place when it applies the theme. The default debug index
    // of -1 leaves the saved index in charge.
    ThemeManager* Manager(int debugIndex = -1) {
        ThemeManager* manager = nullptr;
        GameObject::Create("Themes", nullptr, [&](GameObject& root) {
            manager = root.AddComponent<ThemeManager>();
            manager->DebugThemeIndex = debugIndex;
            manager->_themes = content::BuildThemes();
            manager->ShadowOfWindows = GameObject::Create("Shadow", &root)->AddComponent<engine::Image>();
            manager->ShadowOfWindows->SetColor({1, 1, 1, 0.6f});
            manager->Panel.emplace_back(GameObject::Create("Panel", &root)->AddComponent<engine::Image>());
            manager->RootClouds = GameObject::Create("Clouds", &root);
        });
        return manager;
    }
};

TEST_F(ThemeManagerTest, TheIndexIsClampedIntoTheListAndOnlyADebugIndexAboveZeroOverridesIt) {
    const auto themes = content::BuildThemes();
    ASSERT_GE(themes.size(), 4u);
    const int last = static_cast<int>(themes.size()) - 1;
    struct Case {
        int saved, debug, expected;
    };
    // With last as the highest index, a saved last + 5 gives last and a saved -3 gives 0. A debug
    // index of 0 loses to the saved 2, while 3 wins over the saved 0 and 99 is clamped to last.
    const Case cases[] = {{1, -1, 1}, {last + 5, -1, last}, {-3, -1, 0}, {2, 0, 2}, {0, 3, 3}, {0, 99, last}};
    for (const auto& c : cases) {
        GDAnts::Data().CurrentThemeIndex = c.saved;
        EXPECT_EQ(Manager(c.debug)->GetCurrent().Name, themes[c.expected].Name) << c.saved << " " << c.debug;
    }
}

TEST_F(ThemeManagerTest, AppliedOnceWhenCreatedKeepingTheShadowsAlpha) {
    GDAnts::Data().CurrentThemeIndex = 2;
    auto* manager = Manager();
    const Theme theme = manager->GetCurrent();
    EXPECT_TRUE(manager->Initialized());
    EXPECT_EQ(manager->Panel[0]->Color(), theme.Panel);
    const engine::Color shadow = manager->ShadowOfWindows->Color();
    // Red, green and blue come from the theme, while 0.6 is the alpha the helper gave the shadow
    // beforehand.
    EXPECT_EQ(shadow, (engine::Color{theme.ShadowWindowSystem.r, theme.ShadowWindowSystem.g, theme.ShadowWindowSystem.b,
                                     0.6f}));
    EXPECT_EQ(manager->RootClouds->ActiveSelf(), theme.UseClouds);

    // A later change of the saved index waits for the next scene load.
    GDAnts::Data().CurrentThemeIndex = 0;
    // A repeated Init leaves the colours of theme 2 in place although the saved index is now 0.
    manager->Init();
    EXPECT_EQ(manager->Panel[0]->Color(), theme.Panel);
}

}  // namespace
