#pragma once
// The cross-promotion servers of this build. Values come from the bundled "deployment.json"
// ("crossPromotionUrl", "crossPromotionPreprodUrl") when it has them, else the defaults below: the
// development server.
#include <string>

struct CPDeployment {
    std::string ProdUrl = "http://127.0.0.1:8047";     // base URL of the production server
    std::string PreprodUrl = "http://127.0.0.1:8047";  // base URL of the pre-production server

    static const CPDeployment& Get();
    // Re-reads the bundled file (after the assets folder was set).
    static void Reload();
    // Replaces the settings (the command line's --cp-host, tests).
    static void Override(const CPDeployment& deployment);
};
