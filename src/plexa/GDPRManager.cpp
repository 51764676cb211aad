/*
 * Decides at construction whether the player must be asked: a stored yes wins, otherwise the
 * device's region is looked up in the zone list. GrantConsent is the one later change of state.
 */
#include "plexa/GDPRManager.h"

#include <algorithm>
#include <optional>

#include "engine/Device.h"
#include "engine/Settings.h"
#include "engine/Static.h"

namespace Plexa {

// "UK" and "GB" both stand; "IS", "LI" and "NO" do not.
const std::array<const char*, 30> GDPRManager::gdpr_zones = {
    "AT", "BE", "BG", "CH", "CY", "CZ", "DE", "DK", "EE", "ES", "FI", "FR", "GR", "HR", "HU",
    "IE", "IT", "LT", "LU", "LV", "MT", "NL", "PL", "PT", "RO", "SE", "SI", "SK", "UK", "GB"};

const std::string& GDPRManager::isoRegion() {
    static engine::Static<std::optional<std::string>> region(engine::StaticScope::Process, "GDPRManager isoRegion");
    // The empty optional means not read yet, so even an empty region code is read only once.
    if (!*region) *region = engine::Device::Profile().regionCode;
    return **region;
}

GDPRManager::GDPRManager() {
    _userState = GDPRState::UNKNOWN;
    if (engine::Settings::GetInt(kAgreementKey, 0) == 1) {
        _userState = GDPRState::CONSENTED;
        return;
    }
    const std::string& region = isoRegion();
    const bool inZone =
        std::any_of(gdpr_zones.begin(), gdpr_zones.end(), [&region](const char* zone) { return region == zone; });
    // The match is exact and case-sensitive: "DE" gives NONCONSENTED, "US" and "de" give
    // NOTCONCERNED.
    _userState = inZone ? GDPRState::NONCONSENTED : GDPRState::NOTCONCERNED;
}

bool GDPRManager::ShouldAskConsent() const {
    return _userState == GDPRState::NONCONSENTED || _userState == GDPRState::UNKNOWN;
}

void GDPRManager::GrantConsent() {
    engine::Settings::SetInt(kAgreementKey, 1);
    engine::Settings::Save();
    _userState = GDPRState::CONSENTED;
    // By now the answer is saved and the state changed, so a handler that reads either sees the
    // consent.
    if (_handler) _handler->GrantGDPRConsent();
}

}  // namespace Plexa
