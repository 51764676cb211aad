#pragma once
// The deployment settings of this build (assets/deployment.json): service addresses, keys and ad-unit
// ids that differ between builds. Each value is checked against its form when the file is read; a value
// that is missing or of the wrong form is logged in one error line and left empty (its service then
// stays off), except the addresses, which keep their defaults.
#include <string>

#include "platform/SimulatedMediationSdk.h"

struct Deployment {
    std::string ABTestHost = "http://127.0.0.1:8047";
    std::string RemoteConfigHost = "http://127.0.0.1:8047";
    std::string PrivacyPolicyUrl = "https://www.quillon-games.com/privacy-policy";
    std::string AttributionDevKey;   // 22 letters and digits
    std::string InstallTrackingKey;  // 32 upper-case letters and digits
    // Ad-unit ids, 32 lower-case hexadecimal digits each, different per platform.
    std::string AndroidBanner, AndroidRewarded, AndroidInterstitial;
    std::string IOSBanner, IOSRewarded, IOSInterstitial;
    int CrossPromoIOSAppId = 0;
    int CrossPromoAndroidAppId = 0;
    std::string CrossPromoPlacement;
    platform::SimulatedMediationSettings Mediation;

    static const Deployment& Get();
    // Re-reads the bundled file (after the assets folder was set).
    static void Reload();
    // Replaces the settings (the command line's --ab-host, tests).
    static void Override(const Deployment& deployment);
    // The settings read from a document's text; problems are logged.
    static Deployment Parse(const std::string& text);
};
