#pragma once
// The game's configuration of the SDK facade: every key and id comes from the deployment settings.
#include "ads/SDKs.h"

class SDKsTW : public SDKs {
public:
    static constexpr const char* kAppId = "com.qvz.tunnelworks";

protected:
    Configuration Initialize() override;
};
