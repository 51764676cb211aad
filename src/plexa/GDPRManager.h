#pragma once
// The consent state of the bundle: whether the player must be asked (a region in the consent zones and
// no stored answer), and the stored answer itself, 1 under "plexa_gdpr_agreement" once given. Consent is
// never taken back.
#include <array>
#include <string>

namespace Plexa {

enum class GDPRState { CONSENTED = 0, NONCONSENTED = 1, UNKNOWN = 2, NOTCONCERNED = 3 };

class GDPRHandler {
public:
    virtual ~GDPRHandler() = default;
    virtual void GrantGDPRConsent() = 0;
};

class PlexaProtocol {
public:
    virtual ~PlexaProtocol() = default;
    virtual void GDPRPopupAccepted() = 0;
};

class GDPRManager {
public:
    static constexpr const char* kAgreementKey = "plexa_gdpr_agreement";
    static const std::array<const char*, 30> gdpr_zones;
    // The device's region, read once when first asked for.
    static const std::string& isoRegion();

    GDPRManager();

    GDPRState userState() const { return _userState; }
    bool ShouldAskConsent() const;
    // Stores the answer, flushes the settings, and tells the handler.
    void GrantConsent();
    void SetHandler(GDPRHandler* handler) { _handler = handler; }

private:
    GDPRState _userState = GDPRState::UNKNOWN;
    GDPRHandler* _handler = nullptr;
};

}  // namespace Plexa
