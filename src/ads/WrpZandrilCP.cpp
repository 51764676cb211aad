/*
 * Starts the cross-promotion kit, acts as its callback listener and holds at most one square
 * creative until it is shown. The constructor makes the first start attempt; a reported failure
 * can schedule another, and success begins a request cycle that reschedules itself while the
 * wrapper lives. A requested creative comes back through SquareVideoReceived(), and ShowSquareAd()
 * hands it over and asks for the next one.
 */
#include "ads/WrpZandrilCP.h"

#include "ads/SDKs.h"
#include "crosspromo/CPAdsManager.h"
#include "crosspromo/CrossPromotionKit.h"
#include "crosspromo/SquareController.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "plexa/PlexaManager.h"

WrpZandrilCP::WrpZandrilCP(ZandrilCPInitCont initCont) : _initCont(std::move(initCont)) { initializeCPKit(); }

WrpZandrilCP::~WrpZandrilCP() {
    // The pointer is compared first, so that another listener registered with the kit since then
    // is not unhooked.
    if (auto* kit = CPKit(); kit && kit->Callbacks == this) kit->Callbacks = nullptr;
}

CrossPromotionKit* WrpZandrilCP::CPKit() const {
    auto* sdk = SDKs::Instance();
    auto* manager = sdk ? sdk->PlexaManager() : Plexa::PlexaManager::Instance();
    return manager ? manager->crossPromoManager.get() : nullptr;
}

void WrpZandrilCP::initializeCPKit() {
    const int appId = engine::Device::IsAndroid() ? _initCont.AppIdAndroid : _initCont.AppIdIOS;
    if (auto* kit = CPKit()) kit->InitializeCrossPromo(_initCont.CP_Server, appId, this);
    ++_cntInitAttempts;
}

void WrpZandrilCP::CPKitInitialized() {
    log("CPKitInitialized");
    _isKitInitialized = true;
    cycleRequesting();
}

void WrpZandrilCP::CPKitFailedInitialized() {
    log("CPKitFailedInitialized");
    // The count includes the first start. With each attempt counted before its failure arrives,
    // the fourth failure sees 4 and still retries, while the fifth sees 5 and stops: five starts
    // in all.
    if (_cntInitAttempts <= kMaxRestarts) later(&WrpZandrilCP::initializeCPKit, kRetrySeconds);
}

void WrpZandrilCP::later(void (WrpZandrilCP::*action)(), double seconds) {
    std::weak_ptr<char> alive = _alive;
    engine::MainThreadDispatcher::Enqueue(
        [this, alive, action] {
            if (!alive.expired()) (this->*action)();
        },
        seconds);
}

bool WrpZandrilCP::creativeReady() const {
    auto* kit = CPKit();
    return kit && kit->CreativeReady(_initCont.SquareBasePlacement, CPAdFormat::square);
}

void WrpZandrilCP::cycleRequesting() {
    if (!_currentSquareInfos) {
        // Said once per change, not every cycle: a campaign without a square would fill the log.
        const bool ready = creativeReady();
        if (!ready && !_reportedNoAds) log("no ads ready");
        _reportedNoAds = !ready;
        if (ready) requestSquare();
    }
    later(&WrpZandrilCP::cycleRequesting, kCycleSeconds);
}

void WrpZandrilCP::requestSquare() {
    if (!_isKitInitialized || !creativeReady()) return;
    CPKit()->AskCreative(_initCont.SquareBasePlacement, CPAdFormat::square);
    log("requestSquare");
}

void WrpZandrilCP::SquareVideoReceived(std::shared_ptr<CPDisplayAsset> squareInfos) {
    // A null asset or one of another type gives null here, so the cycle goes on asking.
    _currentSquareInfos = std::dynamic_pointer_cast<const CPDisplaySquare>(squareInfos);
    log(std::string("SquareVideoReceived; squareInfos is null ? ") + (_currentSquareInfos ? "False" : "True"));
}

void WrpZandrilCP::ShowSquareAd(SquareController& square) {
    log("try show a square");
    if (!_isKitInitialized || !_currentSquareInfos) return;
    log("show a square");
    square.Init(std::move(_currentSquareInfos));
    // Cleared before the next request, so that a creative delivered during that call is not wiped.
    _currentSquareInfos = nullptr;
    requestSquare();
}

void WrpZandrilCP::log(const std::string& msg) { engine::Log::Debug("Quillon_Zandril_CP>> " + msg); }
