#pragma once
// The bundle's log filter: lines at or above Level go to the developer log with the prefix "PlexaLog : ".
#include <string>

namespace Plexa {

enum class LogLevel { ALL = 0, INFO = 1, DEBUG = 2, ERROR = 3, OFF = 4 };

class PlexaVersion {
public:
    static constexpr int major_number = 1;
    static constexpr int minor_number = 9;
    static constexpr int patch_number = 6;
    static std::string GetVersion();
};

class PlexaLogs {
public:
    static void SetLogLevel(LogLevel level);
    static LogLevel Level();
    static void Log(const std::string& message, LogLevel level);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
    static void LogVersion();
};

}  // namespace Plexa
