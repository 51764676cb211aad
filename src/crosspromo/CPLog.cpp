/*
 * Filters the kit's lines by one threshold shared by the whole process, which starts at ALL, and
 * passes the rest to the engine's log.
 */
#include "crosspromo/CPLog.h"

#include <string>

#include "engine/Log.h"
#include "engine/Static.h"

namespace {

constexpr std::string_view kPrefix = "CPLog : ";

CPLog::LogLevel& level() {
    static engine::Static<CPLog::LogLevel> current(engine::StaticScope::Process, "CPLog level", CPLog::LogLevel::ALL);
    return *current;
}

void write(engine::LogLevel kind, std::string_view text) {
    std::string line(kPrefix);
    line += text;
    engine::Log::Write(kind, line);
}

}  // namespace

CPLog::LogLevel CPLog::Level() { return level(); }
void CPLog::SetLogLevel(LogLevel value) { level() = value; }

void CPLog::Log(std::string_view text, LogLevel lineLevel) {
    // DEBUG ranks above INFO: with the threshold at DEBUG (2), an INFO line (1) is dropped and a
    // DEBUG line passes.
    if (lineLevel >= level()) write(engine::LogLevel::Info, text);
}

void CPLog::LogWarning(std::string_view text) {
    if (level() <= LogLevel::DEBUG) write(engine::LogLevel::Warning, text);
}

void CPLog::LogError(std::string_view text) {
    if (level() <= LogLevel::ERROR) write(engine::LogLevel::Error, text);
}
