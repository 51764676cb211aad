#pragma once
// The base of every SDK wrapper: the one thing each must do is tell its SDK that the player consented.
class SDKUnit {
public:
    virtual ~SDKUnit() = default;
    virtual void GDPRConsent() = 0;
};
