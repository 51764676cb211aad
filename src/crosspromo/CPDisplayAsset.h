#pragma once
// What the display code receives for one shown creative: its cached file, its texts and the tracking
// links of the placement it was asked for.
#include <string>

#include "crosspromo/CPAd.h"
#include "engine/Object.h"

class CPAdsManager;

class CPDisplayAsset {
public:
    virtual ~CPDisplayAsset() = default;

    std::string Path;
    std::string AppName;
    std::string StoreId;
    MediaType Type = MediaType::media_unknown;  // how the file is shown: played or drawn
    CPAdPlacementLinks TrackingLinks;
    engine::Ref<CPAdsManager> Instance;

    // Fetches the impression link, only while the creative's file is there to be shown.
    void TrackImpression() const;
    // Opens the click link with the device id.
    void TrackClick() const;
};

class CPDisplaySquare : public CPDisplayAsset {
public:
    std::string CallToAction;
    std::string VideoTitle;
    bool UrgentStamp = false;
};

class CPDisplayNative : public CPDisplayAsset {};
class CPDisplayInterstitial : public CPDisplayAsset {};
