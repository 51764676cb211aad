#pragma once
// How the ads manager reports its ads to the kit.
class CPAd;

class ICPAdCallbacks {
public:
    virtual ~ICPAdCallbacks() = default;
    virtual void AdSelected(CPAd& ad) = 0;
    virtual void AdReady(CPAd& ad) = 0;
    virtual void AdShown(CPAd& ad) = 0;
};
