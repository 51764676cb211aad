#pragma once
// The developer log: levelled lines, written to standard error at or above the console level, and handed
// to every listener (on-screen log, tests) whatever the console level.
//
// Any thread may log, and listeners may be added and removed meanwhile: a listener runs on the thread
// that logs (it must take care of its own data), and once its removal returns no other thread is inside
// it or enters it again. A listener may log itself.
#include <functional>
#include <string>
#include <string_view>

#include "engine/Event.h"  // Subscription

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
public:
    using Listener = std::function<void(LogLevel, const std::string&)>;

    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // The listener stays while the handle lives.
    static Subscription Listen(Listener listener);
    static SubscriptionId AddListener(Listener listener);
    static void RemoveListener(SubscriptionId id);

    // Lines below this level are not printed (listeners still get them). Default: Info.
    static void SetConsoleLevel(LogLevel level);
    static LogLevel ConsoleLevel();
    static const char* LevelName(LogLevel level);
};

}  // namespace engine
