#include "ads/SDKs.h"

#include "engine/Log.h"
#include "engine/Statics.h"

std::unique_ptr<SDKs>& SDKs::instance() {
    static engine::Static<std::unique_ptr<SDKs>> facade(engine::StaticScope::Process, "SDKs");
    return *facade;
}

void SDKs::Create() {
    if (instance()) return;
    instance().reset(new SDKs());
    engine::Log::Info("SDKs>> created");
}

SDKs* SDKs::Instance() { return instance().get(); }
void SDKs::Destroy() { instance().reset(); }

void SDKs::CheckGDPR(std::function<void()> onAccepted) {
    if (onAccepted) onAccepted();
}

void SDKs::GDPRConsent() {
    _analytics.GDPRConsent();
    _adsManager.Current().GDPRConsent();
}
