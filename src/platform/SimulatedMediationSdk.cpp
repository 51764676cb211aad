#include "platform/SimulatedMediationSdk.h"

#include <algorithm>
#include <random>

#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/Static.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/MediationTestCard.h"
#include "platform/ServiceWorker.h"

namespace platform {
namespace {

// The partner networks the simulated mediation fills from.
constexpr const char* kNetworks[] = {"Simulated Network Alpha", "Simulated Network Beta", "Simulated Network Gamma"};

// Kept outside the SDK object so that the static setters work before an instance exists and their
// values outlast one replaced through Install.
struct Shared {
    SimulatedMediationSettings settings;
    std::function<float()> draw;
};

Shared& shared() {
    static engine::Static<Shared> state(engine::StaticScope::Process, "SimulatedMediationSdk");
    return *state;
}

float drawUnit() {
    // The clamp keeps a source that strays outside 0..1 from upsetting the rates and indices
    // worked out from it. Exactly 1 remains possible, which load() allows for.
    if (shared().draw) return std::clamp(shared().draw(), 0.0f, 1.0f);
    // Without a source the draws still repeat from run to run, because the generator starts from a
    // fixed seed.
    static std::mt19937 fallback(1);
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(fallback);
}

std::unique_ptr<MediationSdk>& installed() {
    static engine::Static<std::unique_ptr<MediationSdk>> sdk(engine::StaticScope::Process, "MediationSdk");
    return *sdk;
}

}  // namespace

MediationSdk& MediationSdk::Instance() {
    // Created on first use, so an SDK installed beforehand is the one used. After Install(nullptr)
    // the next call builds a new simulated one.
    if (!installed()) installed() = std::make_unique<SimulatedMediationSdk>();
    return *installed();
}

void MediationSdk::Install(std::unique_ptr<MediationSdk> sdk) { installed() = std::move(sdk); }

// Callbacks hold a weak reference to this shared cell rather than a bare pointer, so they can find
// out that the SDK has gone.
SimulatedMediationSdk::SimulatedMediationSdk() : _self(std::make_shared<SimulatedMediationSdk*>(this)) {}

SimulatedMediationSdk::~SimulatedMediationSdk() {
    *_self = nullptr;
    // The strips hang on the overlay layer, not on this object, so they must be destroyed by hand.
    // An entry can be empty, since ShowBanner may add one without a strip.
    for (auto& [unit, banner] : _banners) {
        if (auto* object = banner.get()) engine::World::Destroy(object);
    }
}

void SimulatedMediationSdk::Configure(const SimulatedMediationSettings& settings) { shared().settings = settings; }
const SimulatedMediationSettings& SimulatedMediationSdk::Settings() { return shared().settings; }
void SimulatedMediationSdk::SetRandomSource(std::function<float()> draw) { shared().draw = std::move(draw); }

// Must be called on the main thread, where the delay's ticket is reserved. The worker only passes
// the function on; the check for a living SDK sits in the inner, main-thread step, so the worker
// never touches the object.
void SimulatedMediationSdk::answer(std::function<void(SimulatedMediationSdk&)> what, double delaySeconds) {
    std::weak_ptr<SimulatedMediationSdk*> self = _self;
    ServiceWorker::Answer(delaySeconds, [self, what = std::move(what)]() mutable {
        engine::MainThreadDispatcher::Enqueue([self, what = std::move(what)] {
            auto alive = self.lock();
            if (alive && *alive) what(**alive);
        });
    });
}

void SimulatedMediationSdk::InitializeSdk(const std::string& adUnitId) {
    if (_initialized) return;
    answer(
        [adUnitId](SimulatedMediationSdk& sdk) {
            // Set only when the answer lands, so IsSdkInitialized() stays false for the half
            // second of game time before it, and is already true for the event's listeners.
            sdk._initialized = true;
            sdk.Events.OnSdkInitializedEvent.Invoke(adUnitId);
        },
        0.5);
}

void SimulatedMediationSdk::GrantConsent() {
    const bool before = _consent;
    // Consent counts at once while the event follows later. The old value is captured first, so a
    // first call reports 0 to 1 and a repeated one 1 to 1.
    _consent = true;
    answer([before](SimulatedMediationSdk& sdk) {
        // 0 unknown, 1 consented, as the SDK's consent status enumeration counts them.
        sdk.Events.OnConsentStatusChangedEvent.Invoke(before ? 1 : 0, 1, true);
    });
}

void SimulatedMediationSdk::load(Format format, const std::string& adUnitId) {
    auto& loading = _loading[static_cast<int>(format)];
    if (loading.count(adUnitId)) return;  // one load per unit at a time, as the SDK does
    loading.insert(adUnitId);
    const auto& settings = shared().settings;
    // Drawn now, on the main thread, in the order the game asks.
    const bool filled = drawUnit() < settings.fillRate;
    // With limits 1 and 4, a draw of 0.5 gives 1 + 3 * 0.5 = 2.5 seconds.
    const double seconds = settings.loadSecondsMin + (settings.loadSecondsMax - settings.loadSecondsMin) * drawUnit();
    // A draw of 0.5 gives 1.5, cut to index 1. A draw of exactly 1 would give 3, past the last
    // network, hence the limit of 2.
    const int network = std::min(2, static_cast<int>(drawUnit() * 3));
    answer([format, adUnitId, filled,
            network](SimulatedMediationSdk& sdk) { sdk.loaded(format, adUnitId, filled, kNetworks[network]); },
           std::max(0.0, seconds));
}

void SimulatedMediationSdk::loaded(Format format, const std::string& adUnitId, bool filled,
                                   const std::string& network) {
    // Cleared before any event goes out, so a listener may request the same unit again from inside
    // its handler; otherwise load() would ignore it.
    _loading[static_cast<int>(format)].erase(adUnitId);
    // Taken before the events: a listener that shows the advert straight away raises the number
    // again, and the expiry scheduled below with this one then does nothing.
    const unsigned number = ++_loadNumber[adUnitId];
    const double expiry = shared().settings.expireSeconds;
    switch (format) {
        case Format::Interstitial:
            if (!filled) {
                Events.OnInterstitialFailedEvent.Invoke(adUnitId, "No fill");
                return;
            }
            _interstitialReady[adUnitId] = network;
            Events.OnInterstitialLoadedEvent.Invoke(adUnitId);
            break;
        case Format::Rewarded:
            if (!filled) {
                Events.OnRewardedVideoLoadFailureEvent.Invoke(adUnitId, "No fill");
                return;
            }
            // Stored before the event, so that HasRewardedVideo() is true and a show succeeds from
            // within the listener.
            _rewardedReady[adUnitId] = network;
            Events.OnRewardedVideoLoadedEvent.Invoke(adUnitId);
            break;
        case Format::Banner: {
            auto it = _banners.find(adUnitId);
            if (it == _banners.end() || !it->second) return;  // destroyed meanwhile
            if (!filled) {
                Events.OnAdFailedEvent.Invoke(adUnitId, "No fill");
                return;
            }
            // A filled load makes the strip visible without a ShowBanner call. The return below
            // also keeps banners out of the expiry step.
            it->second->SetActive(true);
            Events.OnAdLoadedEvent.Invoke(adUnitId, shared().settings.bannerHeight);
            return;
        }
    }
    if (expiry > 0) {
        answer([format, adUnitId, number](SimulatedMediationSdk& sdk) { sdk.expire(format, adUnitId, number); },
               expiry);
    }
}

void SimulatedMediationSdk::expire(Format format, const std::string& adUnitId, unsigned loadNumber) {
    // If load 1 is shown, the number becomes 2, and the expiry carrying 1 stops here instead of
    // removing a later advert.
    if (_loadNumber[adUnitId] != loadNumber) return;  // shown or loaded again since
    if (format == Format::Interstitial && _interstitialReady.erase(adUnitId)) {
        Events.OnInterstitialExpiredEvent.Invoke(adUnitId);
    } else if (format == Format::Rewarded && _rewardedReady.erase(adUnitId)) {
        Events.OnRewardedVideoExpiredEvent.Invoke(adUnitId);
    }
}

void SimulatedMediationSdk::RequestInterstitial(const std::string& adUnitId) {
    // An advert already waiting is kept: no new load, no draws and no second loaded event.
    if (_interstitialReady.count(adUnitId)) return;
    load(Format::Interstitial, adUnitId);
}

void SimulatedMediationSdk::RequestRewardedVideo(const std::string& adUnitId) {
    if (_rewardedReady.count(adUnitId)) return;
    load(Format::Rewarded, adUnitId);
}

void SimulatedMediationSdk::ShowInterstitial(const std::string& adUnitId) {
    auto it = _interstitialReady.find(adUnitId);
    if (it == _interstitialReady.end() || _showing) return;
    // Copied because erasing the entry destroys the string it refers to.
    const std::string network = it->second;
    _interstitialReady.erase(it);
    // Makes the pending expiry of this advert stale, since it carries the earlier number.
    ++_loadNumber[adUnitId];
    _showing = true;
    std::weak_ptr<SimulatedMediationSdk*> self = _self;
    MediationTestCard::Show(MediationTestCard::Kind::Interstitial, network, adUnitId,
                            shared().settings.interstitialSeconds, [self, adUnitId](bool) {
                                // The card is not owned by the SDK and may be closed after it has
                                // gone. _showing falls only in the answer, so another show is
                                // refused until the dismissal is delivered.
                                auto alive = self.lock();
                                if (!alive || !*alive) return;
                                (*alive)->answer([adUnitId](SimulatedMediationSdk& sdk) {
                                    sdk._showing = false;
                                    sdk.Events.OnInterstitialDismissedEvent.Invoke(adUnitId);
                                });
                            });
    answer([adUnitId](SimulatedMediationSdk& sdk) { sdk.Events.OnInterstitialShownEvent.Invoke(adUnitId); });
}

void SimulatedMediationSdk::ShowRewardedVideo(const std::string& adUnitId) {
    auto it = _rewardedReady.find(adUnitId);
    if (it == _rewardedReady.end() || _showing) {
        // Unlike ShowInterstitial, a refusal is reported, and with the same message whether no
        // video is ready or another card is up.
        answer([adUnitId](SimulatedMediationSdk& sdk) {
            sdk.Events.OnRewardedVideoFailedToPlayEvent.Invoke(adUnitId, "No video is loaded");
        });
        return;
    }
    const std::string network = it->second;
    _rewardedReady.erase(it);
    ++_loadNumber[adUnitId];
    _showing = true;
    std::weak_ptr<SimulatedMediationSdk*> self = _self;
    MediationTestCard::Show(MediationTestCard::Kind::Rewarded, network, adUnitId, shared().settings.rewardedSeconds,
                            [self, adUnitId](bool completed) {
                                auto alive = self.lock();
                                if (!alive || !*alive) return;
                                (*alive)->answer([adUnitId, completed](SimulatedMediationSdk& sdk) {
                                    sdk._showing = false;
                                    // The reward goes out before the closed event, so a listener
                                    // handling the close already knows whether it was earned.
                                    // Closing early sends only the closed event.
                                    if (completed)
                                        sdk.Events.OnRewardedVideoReceivedRewardEvent.Invoke(adUnitId, "coins", 1);
                                    sdk.Events.OnRewardedVideoClosedEvent.Invoke(adUnitId);
                                });
                            });
    answer([adUnitId](SimulatedMediationSdk& sdk) { sdk.Events.OnRewardedVideoShownEvent.Invoke(adUnitId); });
}

void SimulatedMediationSdk::RequestBanner(const std::string& adUnitId, MediationBannerPosition /*position*/) {
    // Always at the screen's foot, the one place the game keeps free for it.
    if (!_banners[adUnitId]) {
        const auto& settings = shared().settings;
        const engine::Vec2 screen = engine::Canvas::ScreenSize();
        // On a 1600 x 900 screen the scale is max(2, 1.5) = 2, so a height of 50 becomes 100
        // pixels, then converted to design units by kDesignHeight / 900. A screen height of zero
        // gives a height of 0 rather than a division by zero.
        const float scale = std::max(screen.x / 800.0f, screen.y / 600.0f);
        const float height =
            screen.y > 0 ? settings.bannerHeight * scale * engine::Canvas::kDesignHeight / screen.y : 0;
        auto* strip = engine::GameObject::Create("MediationBanner", &MediationOverlayLayer());
        strip->Transform().localPosition = {engine::Canvas::kDesignWidth / 2, height / 2, 0};
        strip->Transform().sizeDelta = {engine::Canvas::kDesignWidth, height};
        strip->AddComponent<engine::Image>()->SetColor(engine::Color::RGB(255, 206, 84));
        auto* text = engine::GameObject::Create("Label", strip)->AddComponent<engine::Text>();
        text->transform().sizeDelta = {engine::Canvas::kDesignWidth, height};
        text->SetText("Test banner  " + adUnitId);
        text->SetFontSize(std::max(20.0f, height * 0.35f));
        text->SetColor(engine::Color::RGB(20, 20, 30));
        text->SetRaycastTarget(false);
        // Hidden until loaded() reports a fill. Later requests for the unit reuse this strip.
        strip->SetActive(false);
        _banners[adUnitId] = strip;
    }
    // Comes after the strip is made, because loaded() discards a banner result that has no strip
    // to go to.
    load(Format::Banner, adUnitId);
}

void SimulatedMediationSdk::ShowBanner(const std::string& adUnitId, bool shown) {
    // For an unknown unit the lookup leaves an empty entry, which RequestBanner treats as no strip
    // yet.
    if (auto* strip = _banners[adUnitId].get()) strip->SetActive(shown);
}

void SimulatedMediationSdk::DestroyBanner(const std::string& adUnitId) { removeBanner(adUnitId); }

void SimulatedMediationSdk::removeBanner(const std::string& adUnitId) {
    auto it = _banners.find(adUnitId);
    if (it == _banners.end()) return;
    if (auto* strip = it->second.get()) engine::World::Destroy(strip);
    // A load still under way finds no entry and raises no event. If the banner is requested again
    // before it lands, that load serves the new strip.
    _banners.erase(it);
}

}  // namespace platform
