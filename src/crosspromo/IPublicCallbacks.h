/*
 * Apart from the destructor each method is pure virtual, so a listener has to implement them all
 * to be created. Square video and native creatives arrive as shared records, while an interstitial
 * is only announced, and the three failure calls carry just the placement.
 */
#pragma once
// What the kit tells the game's listener.
#include <memory>
#include <string>

class CPDisplayAsset;

class IPublicCallbacks {
public:
    virtual ~IPublicCallbacks() = default;
    virtual void CPKitInitialized() = 0;
    virtual void CPKitFailedInitialized() = 0;
    virtual void InterstitialReady() = 0;
    virtual void SquareVideoReady() = 0;
    virtual void NativeAdReady() = 0;
    virtual void InterstitialStart() = 0;
    virtual void InterstitialShown() = 0;
    // The record lives until the listener lets it go.
    virtual void SquareVideoReceived(std::shared_ptr<CPDisplayAsset> squareInfos) = 0;
    virtual void NativeAdReceived(std::shared_ptr<CPDisplayAsset> nativeInfos) = 0;
    virtual void InterstitialFailed(const std::string& placement) = 0;
    virtual void SquareVideoFailed(const std::string& placement) = 0;
    virtual void NativeAdFailed(const std::string& placement) = 0;
};
