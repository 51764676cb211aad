#include <memory>

#include "ads/GameAdsManagerBase.h"
#include "content/FactoryContent.h"
#include "content/Scenes.h"
#include "content/StageColumnContent.h"
#include "content/WindowsContent.h"
#include "core/Balance.h"
#include "core/GameDirector.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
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

    auto* canvas = GameObject::Create("Canvas", game);
    canvas->AddComponent<engine::Canvas>();
    BuildFactoryArea(*canvas, *director);
    BuildStageColumn(*canvas, *director);

    // Windows and advert panels lie over the game; a canvas draws only as a root of the world.
    auto* windows = GameObject::Create("Windows");
    windows->AddComponent<engine::Canvas>()->SetSortingOrder(10);
    BuildWindows(*windows, *director);
    auto* ads = GameObject::Create("AdsManager", windows)->AddComponent<GameAdsManagerBase>();
    ads->_rootTestAdsReward = GameObject::Create("TestAdsReward", windows);
    ads->_rootTestAdsInter = GameObject::Create("TestAdsInter", windows);
    director->_adsManager = ads;
}

}  // namespace content
