/*
 * Connects the kit's managers with each other and with the game's callbacks. SetConfigManagers has
 * to come before InitializeCrossPromo, which hands the saved record to the managers once and then
 * asks for the campaign. The answer returns through JSONLoaded, which refreshes the ads and fills
 * the formats, or through JSONFailedLoading. AdSelected gets the file of a chosen ad, and
 * AskCreative passes the outcome of a request to the handler of its format. SaveCrosspromotion
 * collects the managers' state into one record for the next start.
 */
#include "crosspromo/CrossPromotionKit.h"

#include <random>

#include "crosspromo/CPAdsManager.h"
#include "crosspromo/CPConfigManager.h"
#include "crosspromo/CPFileManager.h"
#include "crosspromo/CPJSONManager.h"
#include "crosspromo/CPLog.h"
#include "crosspromo/CPSaveSystem.h"
#include "crosspromo/InterDisplayer.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Static.h"

namespace {

std::string& udid() {
    static engine::Static<std::string> value(engine::StaticScope::World, "CrossPromotionKit.udid");
    return *value;
}

// The device's own identifier, when the platform gives a real one.
std::string deviceIdentifier() {
    const std::string& id = engine::Device::Profile().deviceId;
    // An id made only of zeros and dashes, such as "0000-0000", counts as none, and GetUDID then
    // falls back to a generated one.
    if (id.empty() || id == "n/a" || id.find_first_not_of("0-") == std::string::npos) return {};
    return id;
}

void squareDisplay(std::shared_ptr<CPDisplayAsset> asset, const std::string& placement, bool success,
                   CrossPromotionKit& kit) {
    if (!kit.Callbacks) return;
    if (success) {
        kit.Callbacks->SquareVideoReceived(std::move(asset));
    } else {
        kit.Callbacks->SquareVideoFailed(placement);
    }
}

void nativeDisplay(std::shared_ptr<CPDisplayAsset> asset, const std::string& placement, bool success,
                   CrossPromotionKit& kit) {
    if (!kit.Callbacks) return;
    if (success) {
        kit.Callbacks->NativeAdReceived(std::move(asset));
    } else {
        kit.Callbacks->NativeAdFailed(placement);
    }
}

void interDisplay(std::shared_ptr<CPDisplayAsset> asset, const std::string& placement, bool success,
                  CrossPromotionKit& kit) {
    if (!success) {
        if (kit.Callbacks) kit.Callbacks->InterstitialFailed(placement);
        return;
    }
    if (kit.Callbacks) kit.Callbacks->InterstitialStart();
    CrossPromotionKit::ShowInterstitial(std::dynamic_pointer_cast<const CPDisplayInterstitial>(asset));
}

}  // namespace

// AskCreative looks the format up here and returns without any callback when it has no entry, as
// for unknown.
CrossPromotionKit::CrossPromotionKit()
    : DisplayAssetHandling{{CPAdFormat::native, nativeDisplay},
                           {CPAdFormat::square, squareDisplay},
                           {CPAdFormat::interstitial, interDisplay}} {}

CPAdsManager* CrossPromotionKit::ads() const { return _ads.get(); }
CPFileManager* CrossPromotionKit::files() const { return _files.get(); }

void CrossPromotionKit::SetConfigManagers(engine::GameObject* cpKit) {
    if (!cpKit) return;
    _files = cpKit->GetComponent<CPFileManager>();
    _ads = cpKit->GetComponent<CPAdsManager>();
    _config = cpKit->GetComponent<CPConfigManager>();
    _json = cpKit->GetComponent<CPJSONManager>();
}

void CrossPromotionKit::InitializeCrossPromo(REQUEST_SERVER server, int appId, IPublicCallbacks* callback) {
    if (!_enabled) return;
    if (!_ads || !_files || !_config || !_json) {
        CPLog::LogError("The CPKit object lacks its managers, unable to initialize the Kit.");
        return;
    }
    // Done once: a later call cannot change the server or the application id, but it does replace
    // the callback and can ask again after a failed load.
    if (!_isInit) {
        InternalInit(server, appId);
        _isInit = true;
    }
    // Set before SetJSON, because a usable saved campaign is reported within that call. With a
    // null callback no campaign is asked for here.
    Callbacks = callback;
    if (Callbacks) SetJSON();
}

void CrossPromotionKit::SetCallback(IPublicCallbacks* callback) {
    if (!_isInit) return;
    Callbacks = callback;
    SetJSON();
}

void CrossPromotionKit::InternalInit(REQUEST_SERVER server, int appId) {
    // UNDEFINED and a negative id mean "not given" and keep the values the kit already holds.
    if (server != REQUEST_SERVER::UNDEFINED) TargetServer = server;
    if (appId >= 0) AppId = appId;
    CPSaveSystem::LoadCPData();
    const auto& saved = CPSaveSystem::savedData();
    // The saved id goes before the device's own, so that an installation keeps its id from one
    // start to the next.
    if (saved && !saved->UDID.empty()) {
        udid() = saved->UDID;
    } else {
        udid() = GetUDID();
    }
    _ads->LoadSavedAds(saved ? &*saved : nullptr);
    if (saved) {
        CPFileManager::TimeStamps stamps(saved->AssetLastModified.begin(), saved->AssetLastModified.end());
        _files->LoadSavedData(&stamps);
        _json->SetSavedCampaign(
            CPSavedCampaign{saved->LastJSON, saved->LastJSONSavedDate, saved->JSONAppId, saved->JSONEnvironment});
    } else {
        _files->LoadSavedData(nullptr);
        _json->SetSavedCampaign(std::nullopt);
    }
    _json->SetCallbacks(this);
    _ads->SetCallbacks(this);
    // Nothing has been requested up to here. The saved campaign, the callbacks and the server all
    // have to be in place before SetJSON calls SetAppId, which can answer at once.
    _json->SetServer(TargetServer);
}

void CrossPromotionKit::SetJSON() {
    if (!_isInit || _isJSONSet) return;
    // A failed load leaves the flag down, so that the game's next start of the kit asks again.
    _isJSONSet = true;
    // The flag has to be up before this call: a failure can come back inside it and lower the
    // flag, and raising it afterwards would block the next try.
    if (AppId >= 0) {
        _json->SetAppId(AppId);
    } else {
        CPLog::LogError("Appid is not correct : " + std::to_string(AppId) + ". Please update it to a correct value");
    }
}

void CrossPromotionKit::JSONLoaded() {
    if (!_ads || !_json || !_config || !_files) return;
    // Has to come first, since the steps below read Campaign() from the ads manager. The capping
    // is then checked on the same _config that FillFormats receives, and the game is told last,
    // when the formats have been filled.
    _ads->RefreshCampaign(_json->JSONContent(), _json->JSONRetrievalDate());
    _files->RemoveUnusedFiles(_json->JSONContent());
    _config->CheckCapping(_ads->Campaign()->Ads, _ads->Campaign()->CappingDuration);
    _ads->FillFormats(*_config);
    if (Callbacks) Callbacks->CPKitInitialized();
}

void CrossPromotionKit::JSONFailedLoading() {
    CPLog::LogError("JSON Failed loading, try to init the Kit again.");
    _isJSONSet = false;
    if (Callbacks) Callbacks->CPKitFailedInitialized();
}

void CrossPromotionKit::AdSelected(CPAd& ad) {
    if (!ad.AdMedia) return;
    // Media that is ready needs no download and is announced straight away.
    if (ad.AdMedia->IsReady()) {
        ad.MediaReady();
        return;
    }
    if (!_files) return;
    // The download can outlast the ad, so the callback holds neither the ad nor a share of its
    // media. If the media is gone by the time the file arrives, the path is dropped.
    std::weak_ptr<CPMedia> media = ad.AdMedia;
    _files->LoadAsset(ad.AdMedia->Url, ad.AdMedia->Type, [media](const std::string& path) {
        if (auto live = media.lock()) live->SetPath(path);
    });
}

void CrossPromotionKit::AdReady(CPAd& ad) {
    CPLog::Log("Ad with id " + std::to_string(ad.Id) + " is ready.", CPLog::LogLevel::INFO);
    if (!Callbacks) return;
    switch (ad.Format) {
        case CPAdFormat::square: Callbacks->SquareVideoReady(); break;
        case CPAdFormat::interstitial: Callbacks->InterstitialReady(); break;
        case CPAdFormat::native: Callbacks->NativeAdReady(); break;
        case CPAdFormat::unknown: break;
    }
}

void CrossPromotionKit::AdShown(CPAd& ad) {
    CPLog::Log("Ad with id " + std::to_string(ad.Id) + " has been shown.", CPLog::LogLevel::INFO);
    if (ad.Format == CPAdFormat::interstitial) {
        if (Callbacks) Callbacks->InterstitialShown();
    } else {
        CPLog::Log("Other format than Fullscreen does not need anything from 'Shown'", CPLog::LogLevel::INFO);
    }
}

void CrossPromotionKit::AskCreative(const std::string& placement, CPAdFormat format) {
    if (!_enabled || !_ads || !_config) return;
    std::shared_ptr<CPDisplayAsset> asset = _ads->GetAdForPlacement(*_config, placement, format);
    auto handler = DisplayAssetHandling.find(format);
    if (handler == DisplayAssetHandling.end()) return;
    // Taken before the call below, since the asset is moved there and the order in which arguments
    // are evaluated is not fixed.
    const bool success = asset != nullptr;
    handler->second(std::move(asset), placement, success, *this);
}

bool CrossPromotionKit::CreativeReady(const std::string& placement, CPAdFormat format) const {
    if (!_ads) return false;
    CPAd* ad = _ads->ReadyAdForFormat(format);
    // Being ready for the format is not enough; the ad also has to list this placement.
    return ad && ad->Placements.count(placement);
}

void CrossPromotionKit::SaveCrosspromotion() {
    // Without a loaded campaign nothing is written, so the record already on disk stays instead of
    // being replaced by an empty one.
    if (!_ads || !_files || !_json || !_ads->Campaign() || _json->JSONSource().empty()) return;
    CPSaveData data;
    _ads->FillSaveData(data);
    data.AssetLastModified.assign(_files->AssetsTimeStamp().begin(), _files->AssetsTimeStamp().end());
    data.LastJSON = _json->JSONSource();
    data.LastJSONSavedDate = _json->JSONRetrievalDate();
    // The id and the server are saved with the campaign because the next start reuses the copy
    // only when both match its own.
    data.JSONAppId = AppId;
    data.JSONEnvironment = RequestServerName(TargetServer);
    data.UDID = GetUDID();
    CPSaveSystem::SaveCPData(data);
}

// Takes the id already held, then the device's, then a generated one. The generated id is not
// stored here; InternalInit assigns the result to udid(), and from then on the first line returns
// it.
std::string CrossPromotionKit::GetUDID() {
    if (!udid().empty()) return udid();
    if (std::string id = deviceIdentifier(); !id.empty()) {
        udid() = id;
        return id;
    }
    return GetCustomUDID();
}

std::string CrossPromotionKit::GetCustomUDID() {
    static constexpr char hex[] = "0123456789abcdef";
    std::random_device source;
    std::string id = "cp";
    // Gives "cp" and 32 hex digits, 34 characters in all. The source covers the full range of
    // unsigned int, a multiple of 16, so each digit is equally likely.
    for (int i = 0; i < 32; ++i) id += hex[source() % 16];
    return id;
}

void CrossPromotionKit::ShowInterstitial(std::shared_ptr<const CPDisplayInterstitial> asset) {
    InterDisplayer::Instantiate().Init(std::move(asset), false);
}

// A value set before the first start lasts only when the saved record has no id: InternalInit
// prefers the saved one, and otherwise GetUDID finds this value already held.
void CrossPromotionKit::SetUDID(std::string value) { udid() = std::move(value); }
