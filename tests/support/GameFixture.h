#pragma once
// A world with the game's scenes registered, no SDK facade, a fresh saved game, an empty data folder,
// a fixed game clock that the test moves by hand, the built-in A/B values, and an A/B host where
// nothing answers (the boot's download fails at once and the game plays on the built-in document).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "support/WorldFixture.h"

namespace tw::test {

class GameFixture : public WorldFixture {
protected:
    GameFixture();
    ~GameFixture() override;

    // The game clock (seconds since year 1, local time) reads this value.
    void SetClock(std::int64_t seconds);
    // Boots from the boot scene and steps frames until the game scene is running.
    void BootIntoGame();
    // Steps frames (waiting in real time while the network is busy) until the game scene runs.
    static bool StepUntilGameScene(double realSecondsLimit = 10);
    // A loopback address that refuses connections.
    static constexpr const char* kNoServer = "http://127.0.0.1:1";
    // Log lines written since the fixture was made.
    const std::vector<std::string>& LogLines() const { return _logLines; }
    bool Logged(const std::string& line) const;

    std::int64_t clockSeconds = 63'900'000'000;

private:
    std::vector<std::string> _logLines;
    engine::Subscription _listener;
};

}  // namespace tw::test
