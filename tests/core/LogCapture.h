#pragma once
// Collects the developer log while it lives: the lines of one level, or the analytics events.
#include <string>
#include <vector>

#include "engine/Log.h"

class LogCapture {
public:
    LogCapture()
        : _id(engine::Log::AddListener([this](engine::LogLevel level, const std::string& line) {
              _lines.push_back({level, line});
          })) {}
    ~LogCapture() { engine::Log::RemoveListener(_id); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines(engine::LogLevel level) const {
        std::vector<std::string> lines;
        for (const auto& [lineLevel, line] : _lines) {
            if (lineLevel == level) lines.push_back(line);
        }
        return lines;
    }

    // Analytics events as sent, "name" or "name; P_NAME: parameter".
    std::vector<std::string> AnalyticsEvents() const {
        static const std::string kPrefix = "AnalyticManager>> send EVENT: ";
        std::vector<std::string> events;
        for (const auto& line : Lines(engine::LogLevel::Debug)) {
            if (line.starts_with(kPrefix)) events.push_back(line.substr(kPrefix.size()));
        }
        return events;
    }

private:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };
    std::vector<Line> _lines;
    engine::SubscriptionId _id;
};
