/*
 * Builds the campaign from its JSON form and the saved counters, keeps one selected ad per format
 * and turns it into display records and tracking requests. LoadSavedAds has to run before
 * RefreshCampaign, which reads the counters it loaded, and FillFormats then keeps or replaces the
 * loaded selections. When a creative gets its path, the news goes from the media to the ad to
 * AdMediaLoaded and out through _callbacks. A successful GetAdForPlacement counts a display and
 * selects again, changing the state FillSaveData writes.
 */
#include "crosspromo/CPAdsManager.h"

#include <algorithm>

#include "crosspromo/CPConfigManager.h"
#include "crosspromo/CPDateHandler.h"
#include "crosspromo/CPLog.h"
#include "crosspromo/CPTrackingLink.h"
#include "crosspromo/CrossPromotionKit.h"
#include "engine/Application.h"
#include "engine/Http.h"

namespace {

const std::string& mediaValue(const CPJSONAd& ad, const char* key) {
    // Static because the function returns a reference, which must stay valid after the call when
    // the key is missing.
    static const std::string none;
    auto found = ad.Media.find(key);
    return found == ad.Media.end() ? none : found->second;
}

// The format decides the concrete class, and the type and URL common to all of them are filled in
// at the end. An unknown format returns null, leaving an ad that ReadyAdForFormat never hands out.
std::shared_ptr<CPMedia> buildMedia(const CPJSONAd& json, CPAdFormat format) {
    std::shared_ptr<CPMedia> media;
    switch (format) {
        case CPAdFormat::square: {
            auto square = std::make_shared<SquareVideo>();
            square->CallToAction = mediaValue(json, CPAdsManager::CallToAction);
            square->VideoTitle = mediaValue(json, CPAdsManager::Title);
            square->AppName = mediaValue(json, CPAdsManager::AppName);
            // Only the exact text "true" sets the stamp; a missing key or "True" leaves it off.
            square->UrgentStamp = mediaValue(json, CPAdsManager::UrgentStamp) == "true";
            media = square;
            break;
        }
        case CPAdFormat::interstitial: media = std::make_shared<Interstitial>(); break;
        case CPAdFormat::native: {
            auto native = std::make_shared<Native>();
            native->AppName = mediaValue(json, CPAdsManager::AppName);
            media = native;
            break;
        }
        case CPAdFormat::unknown:
            CPLog::LogError("Something went wrong with the AdFormat, unable to create AdMedia. Returning null.");
            return nullptr;
    }
    media->Type = MediaTypeFromString(mediaValue(json, CPAdsManager::AssetType));
    media->Url = mediaValue(json, CPAdsManager::AssetUrl);
    return media;
}

constexpr CPAdFormat kFormats[] = {CPAdFormat::square, CPAdFormat::interstitial, CPAdFormat::native,
                                   CPAdFormat::unknown};

}  // namespace

// Everything is cleared first, so a null saved leaves no counters and no selections rather than
// the earlier ones.
void CPAdsManager::LoadSavedAds(const CPSaveData* saved) {
    _adsSavedDisplayNumbers.clear();
    _adsSavedFirstDisplayCycle.clear();
    _selectedAds.clear();
    _selectedOrder.clear();
    if (!saved) return;
    for (const auto& [id, count] : saved->AdsDisplayNumbers) _adsSavedDisplayNumbers[id] = count;
    for (const auto& [id, date] : saved->AdsFirstDisplayCycle) _adsSavedFirstDisplayCycle[id] = date;
    for (const auto& [format, id] : saved->SelectedAdsForFormat) {
        // A format listed twice enters the order once and its last id wins: square 3 then square 7
        // gives one "square" entry with id 7.
        if (!_selectedAds.count(format)) _selectedOrder.push_back(format);
        _selectedAds[format] = id;
    }
}

void CPAdsManager::RefreshCampaign(const CPJSON& json, const std::string& retrievalDate) {
    CPAdList ads;
    for (const CPJSONAd& source : json.Ads) {
        auto ad = std::make_shared<CPAd>();
        ad->Id = source.Id;
        ad->Format = CPAdFormatFromString(source.Format);
        for (const auto& [name, links] : source.Placements) {
            ad->Placements[name] = {links.Impression_Link, links.Click_Link};
        }
        ad->CappingLimit = source.Capping_Limit;
        ad->Priority = source.Priority;
        ad->StoreId = source.StoreId;
        // An ad id absent from the saved maps starts with no displays and the minimum date, the
        // same state ResetDisplayCycle leaves.
        auto count = _adsSavedDisplayNumbers.find(source.Id);
        ad->DisplayNumber = count == _adsSavedDisplayNumbers.end() ? 0 : count->second;
        auto date = _adsSavedFirstDisplayCycle.find(source.Id);
        ad->FirstDisplayDate = date == _adsSavedFirstDisplayCycle.end() ? CPDateHandler::MinValueDate() : date->second;
        ad->SetMedia(buildMedia(source, ad->Format));
        ad->SetAdMediaReady([this](CPAd& ready) { AdMediaLoaded(ready); });
        if (ad->AdMedia) {
            // The ad owns its media and the media owns this callback, so a shared pointer here
            // would form a cycle and neither would be freed. If the ad is gone when the file
            // arrives, the callback does nothing.
            std::weak_ptr<CPAd> weak = ad;
            ad->AdMedia->SetMediaReady([weak] {
                if (auto live = weak.lock()) live->MediaReady();
            });
        }
        ads.push_back(std::move(ad));
    }
    CPCampaign campaign;
    campaign.CappingDuration = json.Capping_Duration;
    campaign.CacheDuration = json.Cache_Duration;
    campaign.CampaignRetrievalDate = retrievalDate;
    campaign.ReloadAds(std::move(ads));
    // The new campaign is complete before it replaces the old one. Pointers obtained from FindAd
    // earlier must not be used after this, since the old ads may be freed.
    _campaign = std::move(campaign);
}

// The pointer is borrowed from the campaign's list; null means no campaign or no ad with that id,
// as when a saved selection names an ad since withdrawn.
CPAd* CPAdsManager::FindAd(int id) const {
    if (!_campaign) return nullptr;
    for (const auto& ad : _campaign->Ads) {
        if (ad->Id == id) return ad.get();
    }
    return nullptr;
}

void CPAdsManager::FillFormats(const CPConfigManager& config) {
    if (!_campaign) return;
    for (CPAdFormat format : kFormats) {
        const std::string name = CPAdFormatName(format);
        if (auto selected = _selectedAds.find(name); selected != _selectedAds.end()) {
            CPAd* ad = FindAd(selected->second);
            // A selection survives a new campaign only if its id still exists with the same
            // format. It is announced again even though it did not change, because the CPAd object
            // behind the id is a new one after RefreshCampaign.
            if (ad && ad->Format == format) {
                if (_callbacks) _callbacks->AdSelected(*ad);
                continue;
            }
        }
        // A selection saved under "unknown" can be kept above, but none is ever chosen for that
        // format here.
        if (format == CPAdFormat::unknown) continue;
        ReplaceAdForFormat(config, format);
    }
}

void CPAdsManager::ReplaceAdForFormat(const CPConfigManager& config, CPAdFormat format) {
    if (!_campaign) return;
    CPAd* ad = config.SelectAdByPriority(_campaign->Ads, format);
    // With no candidate the current selection stays and no callback is made.
    if (!ad) return;
    const std::string name = CPAdFormatName(format);
    // The name joins the order only on its first selection, so later replacements keep its place
    // in the saved list.
    if (!_selectedAds.count(name)) _selectedOrder.push_back(name);
    _selectedAds[name] = ad->Id;
    if (_callbacks) _callbacks->AdSelected(*ad);
}

CPAd* CPAdsManager::ReadyAdForFormat(CPAdFormat format) const {
    auto selected = _selectedAds.find(CPAdFormatName(format));
    CPAd* ad = selected == _selectedAds.end() ? nullptr : FindAd(selected->second);
    // Quiet when nothing is ready, unlike GetSelectedAdForFormat, which logs it; a selected ad
    // whose file has not arrived counts as not ready.
    return ad && ad->AdMedia && ad->AdMedia->IsReady() ? ad : nullptr;
}

CPAd* CPAdsManager::GetSelectedAdForFormat(CPAdFormat format) const {
    CPAd* ad = ReadyAdForFormat(format);
    if (!ad) CPLog::LogError("No ads ready for asked format");
    return ad;
}

std::unique_ptr<CPDisplayAsset> CPAdsManager::GetAdForPlacement(const CPConfigManager& config,
                                                                const std::string& placement, CPAdFormat format) {
    CPAd* ad = GetSelectedAdForFormat(format);
    const CPAdPlacementLinks* links = ad ? ad->LinksForPlacement(placement) : nullptr;
    // An ad that is not ready also ends here, since links is then null; no display has been
    // counted yet.
    if (!links || format == CPAdFormat::unknown) {
        CPLog::LogWarning("Placement " + placement + " does not exist in current context, returning NULL.");
        return nullptr;
    }
    // The record is built from a copy: rotating the selection may start the next ad's download.
    std::shared_ptr<CPMedia> media = ad->AdMedia;
    // links points into the ad's own map, so it is copied before ReplaceAdForFormat runs the
    // AdSelected callback.
    const CPAdPlacementLinks chosenLinks = *links;
    const std::string storeId = ad->StoreId;
    // Counted before selecting again, so that SelectAdByPriority is given the ad with its new
    // display number; the same ad may be picked again.
    ad->AddDisplay();
    ReplaceAdForFormat(config, format);

    std::unique_ptr<CPDisplayAsset> asset;
    if (format == CPAdFormat::square) {
        auto square = std::make_unique<CPDisplaySquare>();
        const auto& video = static_cast<const SquareVideo&>(*media);
        square->AppName = video.AppName;
        square->CallToAction = video.CallToAction;
        square->VideoTitle = video.VideoTitle;
        square->UrgentStamp = video.UrgentStamp;
        asset = std::move(square);
    } else if (format == CPAdFormat::native) {
        auto native = std::make_unique<CPDisplayNative>();
        native->AppName = static_cast<const Native&>(*media).AppName;
        asset = std::move(native);
    } else {
        asset = std::make_unique<CPDisplayInterstitial>();
    }
    asset->Path = media->Path.value_or("");
    asset->StoreId = storeId;
    asset->Type = media->Type;
    asset->TrackingLinks = chosenLinks;
    asset->Instance = this;
    return asset;
}

void CPAdsManager::AdMediaLoaded(CPAd& ad) {
    if (_callbacks) _callbacks->AdReady(ad);
}

void CPAdsManager::TrackImpression(const std::string& url) {
    auto checked = CPTrackingLink::ImpressionUrl(url);
    if (!checked) {
        CPLog::LogError("Refusing to track an impression at " + url + " : not a web address");
        return;
    }
    // The URL that passed the check is the one sent, not the text received.
    StartRoutine("SendTrackingRequest", SendTrackingRequest(*checked));
}

void CPAdsManager::AdClick(const std::string& url, const std::string& /*storeId*/) {
    auto checked = CPTrackingLink::ClickUrl(url, CrossPromotionKit::GetUDID());
    if (!checked) {
        CPLog::LogError("Refusing to open the click link " + url + " : not a web or store address");
        return;
    }
    engine::Application::OpenURL(*checked);
}

// The URL is taken by value so that the coroutine holds its own copy while it waits, after
// TrackImpression has returned.
engine::Routine CPAdsManager::SendTrackingRequest(std::string url) {
    auto request = engine::Http::Get(url);
    co_await engine::WaitForHttp(request);
    const engine::HttpResponse& response = request->Response();
    if (response.Succeeded()) {
        CPLog::Log("Event successfully tracked", CPLog::LogLevel::INFO);
    } else {
        CPLog::LogError("Error " + std::to_string(response.status) + " : " + response.ErrorText());
    }
}

// Entries are appended to data, not merged with what it already holds. Without a campaign only the
// selections are added.
void CPAdsManager::FillSaveData(CPSaveData& data) const {
    if (_campaign) {
        for (const auto& ad : _campaign->Ads) {
            data.AdsDisplayNumbers.emplace_back(ad->Id, ad->DisplayNumber);
            data.AdsFirstDisplayCycle.emplace_back(ad->Id, ad->FirstDisplayDate);
        }
    }
    // Walking _selectedOrder keeps the order in which formats were first selected; at() finds each
    // one because a name is added to the order and the map together.
    for (const std::string& format : _selectedOrder)
        data.SelectedAdsForFormat.emplace_back(format, _selectedAds.at(format));
}
