#pragma once
// Where the simulated analytics services deliver what the game reports: one JSON line per event,
// {"time": UTC, "service": ..., "event": ..., "parameters": {...}}, appended to analytics/events.jsonl in
// the data folder, so that a tester can read what a phone build would have sent. The file is bounded:
// past MaxBytes it becomes events.jsonl.1 (the one previous file kept) and a new one starts.
// The device id is added to a line only once the player has consented to personal data.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

class AnalyticsSink {
public:
    static constexpr std::size_t MaxBytes = 1 << 20;

    // Any thread.
    static void Write(const std::string& service, const std::string& event, const nlohmann::ordered_json& parameters);
    static void SetPersonalDataAllowed(bool allowed);
    static bool PersonalDataAllowed();
    static std::filesystem::path File();
    // The latest lines written in this process, oldest first (the services window).
    static std::vector<std::string> LastLines(std::size_t count);
};

}  // namespace platform
