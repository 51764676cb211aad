#pragma once
// The campaign as the kit works with it: its ads, each with its placements' tracking links, its
// capping counters and its creative (CPMedia), whose Path is set once the file is in the cache.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "crosspromo/CPAdFormat.h"
#include "crosspromo/MediaType.h"

struct CPAdPlacementLinks {
    std::string ImpressionLink;
    std::string ClickLink;
};

class CPMedia {
public:
    virtual ~CPMedia() = default;

    MediaType Type = MediaType::media_unknown;
    std::string Url;
    std::optional<std::string> Path;  // none until downloaded

    void SetMediaReady(std::function<void()> callback) { _mediaReady = std::move(callback); }
    // Stores the cached file and tells the ad.
    void SetPath(std::string path);
    bool IsReady() const { return Path.has_value(); }

private:
    std::function<void()> _mediaReady;
};

class SquareVideo : public CPMedia {
public:
    std::string CallToAction;
    std::string VideoTitle;
    std::string AppName;
    bool UrgentStamp = false;
};

class Interstitial : public CPMedia {};

class Native : public CPMedia {
public:
    std::string AppName;
};

class CPAd {
public:
    int Id = 0;
    std::map<std::string, CPAdPlacementLinks> Placements;
    CPAdFormat Format = CPAdFormat::unknown;
    int CappingLimit = 0;
    int DisplayNumber = 0;
    std::string FirstDisplayDate;
    int Priority = 0;
    std::string StoreId;
    std::shared_ptr<CPMedia> AdMedia;  // none for an unknown format

    void SetAdMediaReady(std::function<void(CPAd&)> callback) { _adMediaReady = std::move(callback); }
    void AddDisplay();
    void ResetDisplayCycle();
    // Null (logged) when the ad is not offered at that placement.
    const CPAdPlacementLinks* LinksForPlacement(const std::string& name) const;
    void MediaReady();
    void SetMedia(std::shared_ptr<CPMedia> media) { AdMedia = std::move(media); }
    bool IsCapped() const { return DisplayNumber >= CappingLimit; }

private:
    std::function<void(CPAd&)> _adMediaReady;
};

// Ads are shared: a download still running when a new campaign replaces them holds its ad alive.
using CPAdList = std::vector<std::shared_ptr<CPAd>>;

struct CPCampaign {
    int CappingDuration = 0;  // hours
    std::string CampaignRetrievalDate;
    int CacheDuration = 0;  // hours
    CPAdList Ads;

    void ReloadAds(CPAdList ads) { Ads = std::move(ads); }
};
