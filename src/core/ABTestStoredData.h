#pragma once
// What the A/B engine keeps in the saved game between launches.
#include <string>

struct ABTestStoredData {
    bool FirstStart = true;              // no launch has completed the first-launch step yet
    std::string CacheAbTestJson = "{}";  // the last A/B document taken in
    std::string NameRunningAbTest;       // the test this installation was assigned to, if any

    // Saved members, in file order.
    static void Fields(auto& self, auto&& field) {
        field("FirstStart", self.FirstStart);
        field("CacheAbTestJson", self.CacheAbTestJson);
        field("NameRunningAbTest", self.NameRunningAbTest);
    }
};
