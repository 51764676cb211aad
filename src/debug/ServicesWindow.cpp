/*
 * Turns the live state of the SDK facade, the ad unit, the mediation handler and the analytics
 * sink into text lines and draws them in an ImGui window. The window keeps no visibility flag of
 * its own: IsShown reads the debug-panel manager, and closing the window goes back through Toggle.
 * Lines makes no ImGui call, so it can be read outside an overlay pass, while OnOverlay rebuilds
 * the lines for each frame it draws.
 */
#include "debug/ServicesWindow.h"

#include <imgui.h>

#include <cstdio>

#include "ads/SDKs.h"
#include "ads/WrpMediationAds.h"
#include "debug/DebugTools.h"
#include "platform/AnalyticsSink.h"
#include "platform/SimulatedMediationSdk.h"
#include "plexa/DebugPanelManager.h"
#include "plexa/PlexaManager.h"

namespace {

constexpr std::size_t kLastEvents = 12;

// The switch has no default, so a compiler can warn when a state is added; the "?" is left for a
// value outside the enum.
const char* stateName(Plexa::GDPRState state) {
    switch (state) {
        case Plexa::GDPRState::CONSENTED: return "consented";
        case Plexa::GDPRState::NONCONSENTED: return "not consented (asking)";
        case Plexa::GDPRState::UNKNOWN: return "unknown";
        case Plexa::GDPRState::NOTCONCERNED: return "not concerned";
    }
    return "?";
}

const char* yes(bool value) { return value ? "yes" : "no"; }

}  // namespace

bool ServicesWindow::IsShown() { return Plexa::DebugPanelManager::IsVisible(); }

void ServicesWindow::Toggle() {
    if (auto* plexa = Plexa::PlexaManager::Instance(); plexa && plexa->debuggerManager()) {
        plexa->debuggerManager()->OpenDebugPanel();
    }
}

std::vector<std::string> ServicesWindow::Lines() {
    std::vector<std::string> lines;
    auto* plexa = Plexa::PlexaManager::Instance();
    auto* sdk = SDKs::Instance();
    // Both facades are dereferenced below, so a missing one ends here with a single line.
    if (!plexa || !sdk) return {"No SDK facade (the game scene started without the boot scene)"};
    lines.push_back(std::string("Consent: ") + stateName(plexa->gdprManager()->userState()) + ", region " +
                    (Plexa::GDPRManager::isoRegion().empty() ? "none" : Plexa::GDPRManager::isoRegion()) +
                    ", mediation consent " + yes(plexa->mediationAdsHandler()->hasConsent));
    AdsUnit& unit = sdk->AdsManager().Current();
    lines.push_back("Ad unit: " + unit.nameOfAdsUnit());
    // The ids and the initialisation state come from WrpMediationAds. The cast gives null for
    // another kind of ad unit, which then shares the else branch with an adapter that has no data
    // yet.
    if (auto* mediation = dynamic_cast<WrpMediationAds*>(&unit); mediation && mediation->Data()) {
        const auto* data = mediation->Data();
        auto* handler = plexa->mediationAdsHandler();
        lines.push_back(std::string("  SDK initialised: ") + yes(mediation->SdkInitialized()));
        lines.push_back("  rewarded " + data->IdRewarded + ": ready " + yes(unit.IsRewardedReady()));
        // The interstitial is asked about twice, once through the ad unit and once by id through
        // the handler, so a disagreement between the two shows.
        lines.push_back("  interstitial " + data->IdInterstitial + ": ready " + yes(unit.IsInterstitialReady()) +
                        " (handler " + yes(handler->InterAdUnitReady(data->IdInterstitial)) + ")");
        char fill[96];
        const auto& settings = platform::SimulatedMediationSdk::Settings();
        // The rate is a fraction: 0.85 prints as "85 %". A longer text would be cut to fit the
        // buffer, never written past it.
        std::snprintf(fill, sizeof fill, "  fill rate %.0f %%, loads take %.1f to %.1f s", settings.fillRate * 100,
                      settings.loadSecondsMin, settings.loadSecondsMax);
        lines.push_back(fill);
    } else {
        lines.push_back("  nothing is ever ready (no adapter on this platform)");
    }
    char banner[96];
    std::snprintf(banner, sizeof banner, "Banner: %s, %.0f px", unit.IsBannerShowing() ? "showing" : "hidden",
                  static_cast<double>(unit.HeightOfBanerInPixels()));
    lines.push_back(banner);
    lines.push_back("Last events:");
    for (const auto& line : platform::AnalyticsSink::LastLines(kLastEvents)) lines.push_back("  " + line);
    return lines;
}

void ServicesWindow::Awake() {
    // This only switches the panel on; when the window isn't listed, the panel's visibility stays
    // as it was.
    if (DebugTools::OpenWindows().contains(DebugTools::kServices)) Plexa::DebugPanelManager::SetVisible(true);
}

void ServicesWindow::OnOverlay() {
    if (!IsShown()) return;
    // ImGui sets this to false when the close button is clicked; passing the pointer is also what
    // gives the window that button.
    bool open = true;
    ImGui::SetNextWindowSize({640, 420}, ImGuiCond_FirstUseEver);
    // Begin returns false for a collapsed window, so the lines aren't built then. End below must
    // run either way.
    if (ImGui::Begin(kWindowTitle, &open)) {
        for (const auto& line : Lines()) ImGui::TextUnformatted(line.c_str());
        if (auto* sdk = SDKs::Instance()) {
            if (ImGui::Button("Show banner")) sdk->AdsManager().Current().ShowBanner();
            ImGui::SameLine();
            if (ImGui::Button("Hide banner")) sdk->AdsManager().Current().HideBanner();
        }
    }
    ImGui::End();
    // Acts after End, once this frame's window is complete.
    if (!open) Toggle();
}
