#include <memory>

#include "ads/GameAdsManagerBase.h"
#include "content/BackgroundContent.h"
#include "content/BonusesContent.h"
#include "content/CanvasLayer.h"
#include "content/FactoryContent.h"
#include "content/Scenes.h"
#include "content/StageColumnContent.h"
#include "content/TestAdsContent.h"
#include "content/TutorialContent.h"
#include "content/WindowsContent.h"
#include "core/Balance.h"
#include "core/GameDirector.h"
#include "engine/GameObject.h"
#include "ui/ThemeManager.h"
#include "ui/UIWindowSystem.h"

namespace content {

void BuildGameScene() {
    using engine::GameObject;
    auto* game = GameObject::Create("Game");
    auto* templates = GameObject::Create("_templates", game);

    auto* director = GameObject::Create("GameDirector", game)->AddComponent<GameDirector>();
    director->_templates = templates;
    director->_balance = std::make_shared<Balance>();
    director->_balance->LoadFromAsset();
    director->_themeManager = GameObject::Create("ThemeManager", game)->AddComponent<ThemeManager>();

    GameObject& canvas = CreateCanvasLayer("Canvas", 0);
    BuildBackground(canvas, *director->_themeManager);
    BuildFactoryArea(canvas, *director);
    BuildStageColumn(canvas, *director);
    BuildTutorial(canvas);

    // The bonus offers lie over the game, the windows over them, and a full-screen advert over everything.
    BuildBonuses(CreateCanvasLayer("Bonuses", 5), *director);
    GameObject& windows = CreateCanvasLayer("Windows", 10);
    BuildWindows(windows, *director);
    GameObject& adverts = CreateCanvasLayer("Adverts", 20);
    auto* ads = GameObject::Create("AdsManager", &adverts)->AddComponent<GameAdsManagerBase>();
    BuildTestAdsPanels(adverts, *ads);
    director->_adsManager = ads;
}

}  // namespace content
