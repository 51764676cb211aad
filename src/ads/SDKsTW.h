#pragma once
// The game's deployment configuration: service addresses and keys that differ between builds. Values
// come from the bundled "deployment.json" when it has them, else the defaults below.
#include <string>

struct SDKsTW {
    // The publisher's configuration host serving the A/B documents.
    std::string ABTestHost = "http://127.0.0.1:8047";

    static const SDKsTW& Get();
    // Re-reads the bundled file (after the assets folder was set).
    static void Reload();
    // Replaces the configuration (the command line's --ab-host, tests).
    static void Override(const SDKsTW& config);
};
