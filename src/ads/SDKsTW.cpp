/*
 * Copies the deployment settings into the platform's static settings and into the configuration
 * from which SDKs::build() makes its wrappers. The settings are read once, while the facade is
 * being created, so Deployment::Override() or Reload() must come before Create() to have an effect
 * here.
 */
#include "ads/SDKsTW.h"

#include "ads/Deployment.h"
#include "ads/WrpMediationAds.h"
#include "platform/EventAnalyticsSdk.h"
#include "platform/SimulatedMediationSdk.h"
#include "plexa/GDPRController.h"

SDKs::Configuration SDKsTW::Initialize() {
    const Deployment& deployment = Deployment::Get();
    platform::SimulatedMediationSdk::Configure(deployment.Mediation);
    // An empty host gives an empty address; appending the path regardless would leave a path
    // without a host.
    platform::EventAnalyticsSdk::SetRemoteConfigAddress(
        deployment.RemoteConfigHost.empty() ? "" : deployment.RemoteConfigHost + "/remote-config/tunnel_works.json");
    Plexa::GDPRController::SetPrivacyPolicyUrl(deployment.PrivacyPolicyUrl);

    Configuration configuration;
    configuration.attribution = WrpAttribution::InitCont(deployment.AttributionDevKey, kAppId, false);
    configuration.adsManager = std::make_unique<::AdsManager>();
    const WrpMediationAds::InitData android(deployment.AndroidBanner, deployment.AndroidRewarded,
                                            deployment.AndroidInterstitial);
    const WrpMediationAds::InitData ios(deployment.IOSBanner, deployment.IOSRewarded, deployment.IOSInterstitial);
    configuration.adsManager->InitializeAdNetwork(&android, &ios);
    configuration.installTrackingKey = deployment.InstallTrackingKey;
    configuration.crossPromotion = ZandrilCPInitCont(ZandrilCPInitCont::RequestServer::Prod, 17, 54, "square_rewarded");
    return configuration;
}
