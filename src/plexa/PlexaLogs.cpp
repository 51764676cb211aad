/*
 * Drops log lines below a process-wide threshold and hands the rest, prefixed, to the engine log.
 */
#include "plexa/PlexaLogs.h"

#include "engine/Log.h"
#include "engine/Static.h"

namespace Plexa {
namespace {

constexpr const char* kPrefix = "PlexaLog : ";

LogLevel& level() {
    static engine::Static<LogLevel> current(engine::StaticScope::Process, "PlexaLogs", LogLevel::ALL);
    return *current;
}

// Lower thresholds let more through: at DEBUG (2) an INFO line (1) is dropped and an ERROR line
// (3) passes, while OFF (4) stops errors too.
bool passes(LogLevel wanted) { return static_cast<int>(level()) <= static_cast<int>(wanted); }

}  // namespace

std::string PlexaVersion::GetVersion() {
    return std::to_string(major_number) + "." + std::to_string(minor_number) + "." + std::to_string(patch_number);
}

void PlexaLogs::SetLogLevel(LogLevel wanted) { level() = wanted; }
LogLevel PlexaLogs::Level() { return level(); }

void PlexaLogs::Log(const std::string& message, LogLevel at) {
    if (passes(at)) engine::Log::Info(kPrefix + message);
}

// LogLevel has no warning step, so warnings count as DEBUG and vanish at ERROR.
void PlexaLogs::LogWarning(const std::string& message) {
    if (passes(LogLevel::DEBUG)) engine::Log::Warning(kPrefix + message);
}

void PlexaLogs::LogError(const std::string& message) {
    if (passes(LogLevel::ERROR)) engine::Log::Error(kPrefix + message);
}

// Skips the filter, so it is written even at OFF.
void PlexaLogs::LogVersion() { engine::Log::Info("Plexa Version : " + PlexaVersion::GetVersion()); }

}  // namespace Plexa
