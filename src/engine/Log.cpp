#include "engine/Log.h"

#include <cstdio>
#include <string>

#include "engine/Statics.h"

namespace engine {
namespace {

struct LogState {
    Event<LogLevel, const std::string&> listeners;
    LogLevel consoleLevel = LogLevel::Info;
};

// A reset puts the console level back; the listeners stay, as they belong to their handles (assigning
// an event keeps its own subscribers).
LogState& state() {
    static Static<LogState> s(StaticScope::Process, "Log");
    return *s;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    const std::string line(message);
    if (level >= state().consoleLevel) {
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.c_str());
    }
    state().listeners.Invoke(level, line);
}

Subscription Log::Listen(Listener listener) { return state().listeners.Listen(std::move(listener)); }
SubscriptionId Log::AddListener(Listener listener) { return state().listeners.Subscribe(std::move(listener)); }
void Log::RemoveListener(SubscriptionId id) { state().listeners.Unsubscribe(id); }
void Log::SetConsoleLevel(LogLevel level) { state().consoleLevel = level; }
LogLevel Log::ConsoleLevel() { return state().consoleLevel; }

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace engine
