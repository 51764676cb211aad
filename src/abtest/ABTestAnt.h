#pragma once
// The game's A/B-tested parameters, read-only for the rest of the game. The A/B engine fills them from the
// remote document once it is written; until then every launch plays with the defaults below.
class ABTestAnt {
public:
    static ABTestAnt* Instance();  // created on first use

    // Divisor of the money a game level requires: a larger value makes levels cheaper.
    float XpMultiplier() const { return _xpMultiplier; }
    // The prestige rules: doubled stage values and prices per step, and the global income multiplier.
    bool UsePrestigeSystem_1() const { return _usePrestigeSystem_1; }

    // For the A/B engine and tests.
    void SetXpMultiplier(float value) { _xpMultiplier = value; }
    void SetUsePrestigeSystem_1(bool value) { _usePrestigeSystem_1 = value; }

private:
    float _xpMultiplier = 1.0f;
    bool _usePrestigeSystem_1 = true;
};
