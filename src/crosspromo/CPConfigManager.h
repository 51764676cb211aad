#pragma once
// Chooses the ads to show: the smallest priority among the ads still under their capping limit, drawn
// at random among equals, and restarts the capping cycles that are over.
#include <string>

#include "crosspromo/CPAd.h"
#include "engine/Component.h"

class CPConfigManager : public engine::Component {
public:
    // Null (a warning) when no ad of the format is eligible.
    CPAd* SelectAdByPriority(const CPAdList& ads, CPAdFormat format) const;
    // Restarts the cycle of every ad whose first display is cappingDuration hours or more in the past.
    void CheckCapping(const CPAdList& ads, int cappingDuration) const;
    // When every given ad is capped, restarts all their cycles.
    void CheckFormatBlockingCapping(const CPAdList& ads) const;
    bool JSONNeedsRefresh(const std::string& date, int cacheDuration) const;
    bool CheckJSONRefresh(const std::string& date, int cacheDuration) const {
        return JSONNeedsRefresh(date, cacheDuration);
    }
    bool AdNeedReset(const std::string& date, int cappingDuration) const;
    bool IsCapped(const CPAd& ad) const { return ad.IsCapped(); }
};
