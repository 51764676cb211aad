#pragma once
// Turns the campaign document into ads, keeps one selected ad per format (rotated at every ask) and
// sends the tracking requests. Display counters and selections come from the kit's saved record and go
// back into it.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "crosspromo/CPAd.h"
#include "crosspromo/CPDisplayAsset.h"
#include "crosspromo/CPJSON.h"
#include "crosspromo/CPSaveData.h"
#include "crosspromo/ICPAdCallbacks.h"
#include "engine/Component.h"

class CPConfigManager;

class CPAdsManager : public engine::Component {
public:
    static constexpr const char* AssetUrl = "asset_url";
    static constexpr const char* AssetType = "asset_type";
    static constexpr const char* AppName = "app_name";
    static constexpr const char* Title = "title";
    static constexpr const char* UrgentStamp = "urgent_stamp";
    static constexpr const char* CallToAction = "call_to_action";

    const std::optional<CPCampaign>& Campaign() const { return _campaign; }
    const std::map<std::string, int>& SelectedAds() const { return _selectedAds; }

    void SetCallbacks(ICPAdCallbacks* callbacks) { _callbacks = callbacks; }
    // The saved record's counters and selections (none: empty).
    void LoadSavedAds(const CPSaveData* saved);
    void RefreshCampaign(const CPJSON& json, const std::string& retrievalDate);
    void FillFormats(const CPConfigManager& config);
    void LoadAds(const CPConfigManager& config) { FillFormats(config); }
    // The selected ad of the format when its creative is in the cache; null (logged) otherwise.
    CPAd* GetSelectedAdForFormat(CPAdFormat format) const;
    // The same without the log line, for callers that poll.
    CPAd* ReadyAdForFormat(CPAdFormat format) const;
    void ReplaceAdForFormat(const CPConfigManager& config, CPAdFormat format);
    // The display record of the selected ad, counted as shown and replaced by the next one; null
    // (a warning) when the format has no ready ad for the placement.
    std::unique_ptr<CPDisplayAsset> GetAdForPlacement(const CPConfigManager& config, const std::string& placement,
                                                      CPAdFormat format);

    // Fetches an impression link (web addresses only; others are refused and logged).
    void TrackImpression(const std::string& url);
    // Opens the click link with the device id.
    void AdClick(const std::string& url, const std::string& storeId);

    // The record's part of the ads: counters per ad and the selection per format.
    void FillSaveData(CPSaveData& data) const;

private:
    engine::Routine SendTrackingRequest(std::string url);
    void AdMediaLoaded(CPAd& ad);
    CPAd* FindAd(int id) const;

    std::optional<CPCampaign> _campaign;
    std::map<std::string, int> _selectedAds;
    ICPAdCallbacks* _callbacks = nullptr;
    std::map<int, std::string> _adsSavedFirstDisplayCycle;
    std::map<int, int> _adsSavedDisplayNumbers;
    std::vector<std::string> _selectedOrder;  // format names in the order they were first selected
};
