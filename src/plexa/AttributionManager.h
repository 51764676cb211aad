#pragma once
// The install-attribution SDK: started with the developer key and the app id, then rich events.
#include <map>
#include <string>

namespace Plexa {

class AttributionManager {
public:
    // iOSAppId is not used: the SDK takes one app id.
    void Init(const std::string& devKey, const std::string& androidAppId, const std::string& iOSAppId);
    void TrackEvent(const std::string& eventName, const std::map<std::string, std::string>& parameters);
};

}  // namespace Plexa
