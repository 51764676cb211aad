#include <memory>

#include "ads/GameAdsManagerBase.h"
#include "ads/SDKs.h"
#include "balance/Balance.h"
#include "content/AutoplayContent.h"
#include "content/BackgroundContent.h"
#include "content/BonusesContent.h"
#include "content/CanvasLayer.h"
#include "content/CrossPromoSquareContent.h"
#include "content/DebugToolsContent.h"
#include "content/FactoryContent.h"
#include "content/Layout.h"
#include "content/PromBoxContent.h"
#include "content/SceneHelpersContent.h"
#include "content/Scenes.h"
#include "content/StageColumnContent.h"
#include "content/TestAdsContent.h"
#include "content/TutorialContent.h"
#include "content/WindowsContent.h"
#include "core/AdsEventsForInstallTracking.h"
#include "debug/DeveloperMenu.h"
#include "director/GameDirector.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "ui/ThemeManager.h"
#include "ui/TouchHandler.h"
#include "ui/UIWindowSystem.h"

namespace content {

namespace {

// Every touch of the game leaves its ripple and vibrates: the handler watches the whole layer, and a
// clear backdrop under everything catches the touches that land on no control.
void touchArea(engine::GameObject& layer) {
    layer.AddComponent<TouchHandler>();
    auto* area = engine::GameObject::Create("GameArea", &layer);
    area->Transform().localPosition = {layout::kWidth / 2, layout::kHeight / 2, 0};
    area->Transform().sizeDelta = {layout::kWidth, layout::kHeight};
    area->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
}

}  // namespace

void BuildGameScene() {
    using engine::GameObject;
    auto* game = GameObject::Create("Game");
    auto* templates = GameObject::Create("_templates", game);
    // First, so that the on-screen log hears the scene's own start.
    BuildDebugTools(*game);

    auto* director = GameObject::Create("GameDirector", game)->AddComponent<GameDirector>();
    director->_templates = templates;
    director->_balance = std::make_shared<Balance>();
    director->_balance->LoadFromAsset();
    director->_themeManager = GameObject::Create("ThemeManager", game)->AddComponent<ThemeManager>();

    GameObject& canvas = CreateCanvasLayer("Canvas", 0);
    touchArea(canvas);
    BuildBackground(canvas, *director->_themeManager);
    BuildFactoryArea(canvas, *director);
    BuildStageColumn(canvas, *director);
    BuildTutorial(canvas);

    // The bonus offers lie over the game, the windows over them, and a full-screen advert over everything.
    GameObject& bonuses = CreateCanvasLayer("Bonuses", 5);
    bonuses.AddComponent<TouchHandler>();  // the bonus buttons and the golden ant are part of the game area
    BuildBonuses(bonuses, *director, canvas.GetComponentInChildren<engine::ScrollRect>(true));
    BuildPromBox(bonuses);
    GameObject& windows = CreateCanvasLayer("Windows", 10);
    BuildWindows(windows, *director);
    PlaceSceneHelpers(windows, *director->_themeManager);
    GameObject& adverts = CreateCanvasLayer("Adverts", 20);
    auto* ads = GameObject::Create("AdsManager", &adverts)->AddComponent<GameAdsManagerBase>();
    BuildCrossPromoSquare(*ads);
    // Placeholders only where no real adapter exists (the desktop), unless the command line says otherwise.
    auto* sdk = SDKs::Instance();
    ads->_useDebug = GameAdsManagerBase::TestModeRequest().value_or(!(sdk && sdk->AdsManager().HasAdUnit()));
    BuildTestAdsPanels(adverts, *ads);
    director->_adsManager = ads;
    GameObject::Create("AdsEventsForInstallTracking", &adverts)->AddComponent<AdsEventsForInstallTracking>();
    if (auto* menu = game->GetComponentInChildren<DeveloperMenu>(true))
        menu->_standOn = adverts.Find("TestAdsCorner/ReadySwitch");
    BuildAutoplay(*game);
}

}  // namespace content
