/*
 * Registers a log listener for as long as the object lives and keeps each line with its level, so
 * a test can ask for the lines of one level afterwards.
 */
#pragma once
// Collects the developer log while it lives.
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
    // The listener holds this object's address and the destructor removes it by id; a copy would
    // remove the same id a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines(engine::LogLevel level) const {
        std::vector<std::string> lines;
        for (const auto& [lineLevel, line] : _lines) {
            if (lineLevel == level) lines.push_back(line);
        }
        return lines;
    }

private:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };
    // Declared before _id, so the list already exists when the listener is registered.
    std::vector<Line> _lines;
    engine::SubscriptionId _id;
};
