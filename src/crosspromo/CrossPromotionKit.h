#pragma once
// The cross-promotion kit as the game sees it: started once with the game's id and a listener, it loads
// the campaign, keeps a ready creative per format, hands one out per ask and keeps its saved record
// ("CPData.save") up to date. It works through the four components of the bundle's "CPKit" object.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "crosspromo/CPAdFormat.h"
#include "crosspromo/CPJSON.h"
#include "crosspromo/ICPAdCallbacks.h"
#include "crosspromo/ICPJSONCallbacks.h"
#include "crosspromo/IPublicCallbacks.h"
#include "engine/Object.h"

class CPAdsManager;
class CPConfigManager;
class CPDisplayAsset;
class CPDisplayInterstitial;
class CPFileManager;
class CPJSONManager;
namespace engine {
class GameObject;
}

class CrossPromotionKit : public ICPJSONCallbacks, public ICPAdCallbacks {
public:
    using DisplayHandler = std::function<void(std::shared_ptr<CPDisplayAsset> asset, const std::string& placement,
                                              bool success, CrossPromotionKit& kit)>;

    CrossPromotionKit();

    int AppId = -1;
    REQUEST_SERVER TargetServer = REQUEST_SERVER::PREPROD;
    IPublicCallbacks* Callbacks = nullptr;
    std::map<CPAdFormat, DisplayHandler> DisplayAssetHandling;

    // The bundle's switch: without it the kit neither starts nor hands out creatives.
    void SetEnabled(bool enabled) { _enabled = enabled; }
    void SetConfigManagers(engine::GameObject* cpKit);
    void InitializeCrossPromo(REQUEST_SERVER server, int appId, IPublicCallbacks* callback);
    void SetCallback(IPublicCallbacks* callback);
    void AskCreative(const std::string& placement, CPAdFormat format);
    bool CreativeReady(const std::string& placement, CPAdFormat format) const;
    // Writes the saved record once there is a campaign to remember.
    void SaveCrosspromotion();

    bool IsInit() const { return _isInit; }
    CPAdsManager* ads() const;
    CPFileManager* files() const;

    // Opens the kit's own interstitial canvas over the game.
    static void ShowInterstitial(std::shared_ptr<const CPDisplayInterstitial> asset);

    static std::string GetUDID();
    static std::string GetCustomUDID();
    // The kit's device id for this process (tests, a new record).
    static void SetUDID(std::string udid);

    void JSONLoaded() override;
    void JSONFailedLoading() override;
    void AdSelected(CPAd& ad) override;
    void AdReady(CPAd& ad) override;
    void AdShown(CPAd& ad) override;

private:
    void InternalInit(REQUEST_SERVER server, int appId);
    void SetJSON();

    engine::Ref<CPFileManager> _files;
    engine::Ref<CPAdsManager> _ads;
    engine::Ref<CPConfigManager> _config;
    engine::Ref<CPJSONManager> _json;
    bool _enabled = false;
    bool _isInit = false;
    bool _isJSONSet = false;
};
