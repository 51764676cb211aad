#pragma once
// What the interface needs to know of the advert unit that shows the banner. The SDK facade's ads
// manager provides it (its current unit, else its filler unit); until the facade carries ad units the
// source answers null and the interface uses the whole screen.
#include <functional>

#include "engine/Event.h"

class BannerUnit {
public:
    virtual ~BannerUnit() = default;
    virtual bool IsBannerShowing() const = 0;
    virtual float HeightOfBanerInPixels() const = 0;
    virtual engine::Event<>& OnBannerReadyStatusChangedEvent() = 0;

    // The unit to follow, looked up when a bounds controller is created; it must outlive the scene.
    static std::function<BannerUnit*()>& Source();
    static BannerUnit* Current() { return Source() ? Source()() : nullptr; }
};
