#pragma once
// The cross-promotion kit's log filter: every line of the kit goes through here with the prefix
// "CPLog : ", so that a tester can quieten the kit alone. A line passes when its level is at least Level;
// warnings pass up to DEBUG, errors up to ERROR, and OFF silences all.
#include <string_view>

class CPLog {
public:
    enum class LogLevel { ALL = 0, INFO = 1, DEBUG = 2, ERROR = 3, OFF = 4 };

    static LogLevel Level();
    static void SetLogLevel(LogLevel level);

    // An information line.
    static void Log(std::string_view text, LogLevel level);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
};
