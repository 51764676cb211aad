#pragma once
// The game's use of the cross-promotion kit: it starts the kit with the game's ids (retrying a failed
// start a few times), keeps one square creative in hand by asking every 2 seconds, and shows it in the
// square zone on request.
#include <memory>
#include <string>

#include "crosspromo/CPDisplayAsset.h"
#include "crosspromo/CPJSON.h"
#include "crosspromo/IPublicCallbacks.h"

class CrossPromotionKit;
class SquareController;

struct ZandrilCPInitCont {
    enum class RequestServer { Prod = 1, Test = 2 };

    ZandrilCPInitCont(RequestServer server, int appIdIos, int appIdAndroid, std::string squareBasePlacement)
        : WrpServer(server),
          AppIdIOS(appIdIos),
          AppIdAndroid(appIdAndroid),
          SquareBasePlacement(std::move(squareBasePlacement)),
          CP_Server(server == RequestServer::Prod ? REQUEST_SERVER::PROD : REQUEST_SERVER::PREPROD) {}

    RequestServer WrpServer;
    int AppIdIOS;
    int AppIdAndroid;
    std::string SquareBasePlacement;
    REQUEST_SERVER CP_Server;
};

class WrpZandrilCP : public IPublicCallbacks {
public:
    static constexpr int kMaxRestarts = 4;
    static constexpr double kRetrySeconds = 2;
    static constexpr double kCycleSeconds = 2;

    explicit WrpZandrilCP(ZandrilCPInitCont initCont);
    // The kit outlives the wrapper in tests that drop the facade: it must not call a listener that is gone.
    ~WrpZandrilCP() override;
    WrpZandrilCP(const WrpZandrilCP&) = delete;
    WrpZandrilCP& operator=(const WrpZandrilCP&) = delete;

    CrossPromotionKit* CPKit() const;
    bool IsSquareReady() const { return _currentSquareInfos != nullptr; }
    int InitAttempts() const { return _cntInitAttempts; }
    void ShowSquareAd(SquareController& square);

    void CPKitInitialized() override;
    void CPKitFailedInitialized() override;
    void InterstitialReady() override { log("InterstitialReady"); }
    void SquareVideoReady() override { log("SquareVideoReady"); }
    void NativeAdReady() override { log("NativeAdReady"); }
    void InterstitialStart() override { log("InterstitialStart"); }
    void InterstitialShown() override { log("InterstitialShown"); }
    void SquareVideoReceived(std::shared_ptr<CPDisplayAsset> squareInfos) override;
    void NativeAdReceived(std::shared_ptr<CPDisplayAsset> /*nativeInfos*/) override { log("NativeAdReceived"); }
    void InterstitialFailed(const std::string& /*placement*/) override { log("InterstitialFailed"); }
    void SquareVideoFailed(const std::string& /*placement*/) override { log("SquareVideoFailed"); }
    void NativeAdFailed(const std::string& /*placement*/) override { log("NativeAdFailed"); }

private:
    void initializeCPKit();
    void cycleRequesting();
    void requestSquare();
    bool creativeReady() const;
    // Runs the action later on the main thread, unless the wrapper is gone by then.
    void later(void (WrpZandrilCP::*action)(), double seconds);
    static void log(const std::string& msg);

    ZandrilCPInitCont _initCont;
    int _cntInitAttempts = 0;
    bool _isKitInitialized = false;
    std::shared_ptr<const CPDisplaySquare> _currentSquareInfos;
    bool _reportedNoAds = false;
    std::shared_ptr<char> _alive = std::make_shared<char>(0);
};
