// The themes as the scene wears them: every theme dresses the factory's pictures and the ants' shadows,
// whichever of the theme manager and the stage manager wakes first.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/CanvasLayer.h"
#include "content/FactoryContent.h"
#include "content/StageColumnContent.h"
#include "content/StageTemplate.h"
#include "content/Themes.h"
#include "core/GDAnts.h"
#include "director/GameDirector.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "factory/Factory.h"
#include "stages/Ant.h"
#include "stages/Stage.h"
#include "stages/StageManager.h"
#include "support/GameFixture.h"
#include "ui/ThemeManager.h"

namespace tw::test {
namespace {

using engine::GameObject;
using engine::Image;

// A null object, an object without an Image and an Image without a sprite all give "", so a
// missing child such as "CounterFrame" fails as a name mismatch instead of a crash.
std::string spriteOf(const GameObject* object) {
    const auto* image = object ? object->GetComponent<Image>() : nullptr;
    return image && image->Sprite() ? image->Sprite()->name : "";
}

// Looks only at the stage's first ant and gives null as soon as the ant, its "Shadow" child or
// that child's Image is missing, so callers must assert on the result before they read a colour.
const Image* antShadow(const Stage& stage) {
    const Ant* ant = stage.Ants().empty() ? nullptr : stage.Ants().front().get();
    const GameObject* shadow = ant ? ant->gameObject().Find("Shadow") : nullptr;
    return shadow ? shadow->GetComponent<Image>() : nullptr;
}

// Exact comparison is enough because the colour is expected to be taken over, not computed; alpha
// is left out and checked on its own.
bool sameRgb(engine::Color a, engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

class ThemedSceneTest : public GameFixture {};

TEST_F(ThemedSceneTest, EachThemeHasAFactoryLookOfItsOwnThatIsPainted) {
    const auto themes = content::BuildThemes();
    std::set<std::string> factories, bottoms, frames;
    for (const Theme& theme : themes) {
        for (const std::string* name :
             {&theme.Factory, &theme.FactoryBottom, &theme.BackgroundFrameCounterForFactory}) {
            EXPECT_NE(engine::SpriteLibrary::Get(*name), nullptr) << theme.Name << ": nobody paints " << *name;
        }
        // A set keeps one copy of equal names, so its size reaches the number of themes only if no
        // two share a sprite.
        factories.insert(theme.Factory);
        bottoms.insert(theme.FactoryBottom);
        frames.insert(theme.BackgroundFrameCounterForFactory);
    }
    EXPECT_EQ(factories.size(), themes.size()) << "two themes share the factory's look";
    EXPECT_EQ(bottoms.size(), themes.size());
    EXPECT_EQ(frames.size(), themes.size());
}

class EachTheme : public ThemedSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(EachTheme, DressesTheFactoryAndTheAntsShadows) {
    const Theme theme = content::BuildThemes().at(static_cast<std::size_t>(GetParam()));
    // The index has to be in the saved data before the boot, because nothing in this test asks for
    // a change of theme afterwards.
    GDAnts::Data().CurrentThemeIndex = GetParam();
    BootIntoGame();
    auto* factory = engine::World::Get().FindObjectOfType<Factory>();
    ASSERT_NE(factory, nullptr);
    const GameObject& building = factory->gameObject();
    EXPECT_EQ(spriteOf(&building), theme.Factory);
    EXPECT_EQ(spriteOf(building.Find("FactoryBottom")), theme.FactoryBottom);
    EXPECT_EQ(spriteOf(building.Find("CounterFrame")), theme.BackgroundFrameCounterForFactory);

    const Image* shadow = antShadow(*GameDirector::Instance()->StageManager()->GetStage(0));
    ASSERT_NE(shadow, nullptr) << "the ant has no shadow";
    EXPECT_TRUE(sameRgb(shadow->Color(), theme.AntShadow)) << "the ant's shadow keeps its colour";
    EXPECT_FLOAT_EQ(shadow->Color().a, content::kAntShadow.a) << "the theme gives the colour, not the alpha";
}

// The end of the range is exclusive, so the parameters run from 0 to size - 1 and a theme added to
// the list is tested without a change here.
INSTANTIATE_TEST_SUITE_P(Themes, EachTheme, ::testing::Range(0, static_cast<int>(content::BuildThemes().size())));

// A theme manager that has not woken yet when the stages are built: the stage manager has it dress the
// scene first, or the ants are built with the undressed shadow.
TEST_F(ThemedSceneTest, TheStageManagerAppliesTheThemeBeforeItBuildsTheStages) {
    BootIntoGame();
    auto* director = GameDirector::Instance();
    for (const auto& root : engine::World::Get().Roots()) {
        if (root->Name() == "Canvas") root->SetActive(false);  // the scene's own factory and stages
    }
    GDAnts::Data().CurrentThemeIndex = 2;
    // The object is switched off before the component is added and stays off, so the manager
    // cannot wake by itself; if it is initialized at the end, someone else called it.
    auto* asleep = GameObject::Create("LateThemes");
    asleep->SetActive(false);
    auto* themes = asleep->AddComponent<ThemeManager>();
    themes->_themes = content::BuildThemes();
    director->_themeManager = themes;
    {
        // The scope covers the canvas, the factory area and the stage column, and ends at the
        // closing brace, before the first frame runs.
        engine::World::BuildScope scope;
        auto& canvas = content::CreateCanvasLayer("TestCanvas", 0);
        content::BuildFactoryArea(canvas, *director);
        content::BuildStageColumn(canvas, *director);
    }
    Step();

    EXPECT_TRUE(themes->Initialized());
    const Image* shadow = antShadow(*director->StageManager()->GetStage(0));
    ASSERT_NE(shadow, nullptr);
    EXPECT_TRUE(sameRgb(shadow->Color(), themes->GetCurrent().AntShadow));
}

}  // namespace
}  // namespace tw::test
