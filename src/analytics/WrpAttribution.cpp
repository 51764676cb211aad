#include "analytics/WrpAttribution.h"

#include "engine/Log.h"

void WrpAttribution::LogEvent(const std::string& name) {
    if (_initialized) engine::Log::Debug("WrpAttribution>> track event " + name);
}
