#pragma once
// The install-attribution SDK: given its developer key and app id, started, then rich events with string
// parameters. The simulated one delivers them to the analytics sink as "attribution" once started.
#include <map>
#include <string>

namespace platform {

class AttributionSdk {
public:
    static void SetDevKey(const std::string& key);
    static void SetAppId(const std::string& appId);
    static void Start(const std::string& key);
    static bool IsStarted();
    // Ordered by name, as the SDK's own dictionary would send them.
    static void TrackRichEvent(const std::string& name, const std::map<std::string, std::string>& parameters);
};

}  // namespace platform
