#pragma once
// The remote A/B configuration. This first version downloads nothing: it reports completion (without
// success) on the next frame, so the boot goes on with the cached or default parameters, exactly as
// after a failed download.
#include <functional>
#include <string>

#include "abtest/ABTestStoredData.h"
#include "engine/Component.h"

class ABTest : public engine::Component {
public:
    using StoredData = ::ABTestStoredData;
    using OnUpdateCompleted = std::function<void(bool success)>;

    void Init(const std::string& url, OnUpdateCompleted onUpdateCompleted);
    const std::string& Url() const { return _url; }

private:
    engine::Routine toReportCompletion(OnUpdateCompleted onUpdateCompleted);
    std::string _url;
};
