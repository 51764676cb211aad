#pragma once
// How the campaign download reports to the kit: exactly one of the two per refresh.
class ICPJSONCallbacks {
public:
    virtual ~ICPJSONCallbacks() = default;
    virtual void JSONLoaded() = 0;
    virtual void JSONFailedLoading() = 0;
};
