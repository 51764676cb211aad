#include <memory>

#include "ads/GameAdsManagerBase.h"
#include "content/Scenes.h"
#include "core/Balance.h"
#include "core/GameDirector.h"
#include "engine/GameObject.h"
#include "factory/FactoryManager.h"
#include "stages/StageManager.h"
#include "stages/TimeScaleManager.h"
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
    director->_factoryManager = GameObject::Create("FactoryManager", game)->AddComponent<FactoryManager>();
    director->_uIWindowSystem = GameObject::Create("UIWindowSystem", game)->AddComponent<UIWindowSystem>();
    director->_stageManager = GameObject::Create("StageManager", game)->AddComponent<StageManager>();
    director->_timeScaleManager = GameObject::Create("TimeScaleManager", game)->AddComponent<TimeScaleManager>();
    director->_themeManager = GameObject::Create("ThemeManager", game)->AddComponent<ThemeManager>();

    auto* ads = GameObject::Create("AdsManager", game)->AddComponent<GameAdsManagerBase>();
    ads->_rootTestAdsReward = GameObject::Create("TestAdsReward", game);
    ads->_rootTestAdsInter = GameObject::Create("TestAdsInter", game);
    director->_adsManager = ads;
}

}  // namespace content
