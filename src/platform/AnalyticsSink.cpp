/*
 * Events become single lines of JSON that are appended to a file and also kept in a short
 * in-memory list. One mutex covers the consent flag, the list and the file work, so the size
 * check, the rotation and the append of one event cannot mix with another thread's. The shared
 * state is created on first use and cleared by a callback registered with the engine.
 */
#include "platform/AnalyticsSink.h"

#include <chrono>
#include <ctime>
#include <deque>
#include <fstream>
#include <mutex>

#include "engine/DataFolder.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Statics.h"

namespace platform {
namespace {

constexpr std::size_t kRemembered = 50;

struct State {
    std::mutex lock;
    bool personalDataAllowed = false;
    std::deque<std::string> last;
};

State& state() {
    // The state is declared before the registration, so it exists when the callback is handed
    // over. The callback resets the fields one by one under the lock, because a mutex cannot be
    // assigned and the whole struct therefore cannot be replaced.
    static State shared;
    static const bool registered = [] {
        engine::Statics::Register(engine::StaticScope::Process, "AnalyticsSink", [] {
            std::lock_guard<std::mutex> hold(shared.lock);
            shared.personalDataAllowed = false;
            shared.last.clear();
        });
        return true;
    }();
    (void)registered;
    return shared;
}

std::string utcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder keeps only the part within the second: 12345678 ms gives 678. The format below
    // pads it to three digits, so 7 is written as 007.
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%S", &utc);
    char full[40];
    std::snprintf(full, sizeof(full), "%s.%03dZ", text, static_cast<int>(millis));
    return full;
}

}  // namespace

std::filesystem::path AnalyticsSink::File() { return engine::DataFolder::Path() / "analytics" / "events.jsonl"; }

void AnalyticsSink::Write(const std::string& service, const std::string& event,
                          const nlohmann::ordered_json& parameters) {
    auto& shared = state();
    std::lock_guard<std::mutex> hold(shared.lock);
    nlohmann::ordered_json line = {{"time", utcNow()}, {"service", service}, {"event", event}};
    line["parameters"] = parameters.is_null() ? nlohmann::ordered_json::object() : parameters;
    if (shared.personalDataAllowed) line["device_id"] = engine::Device::Profile().deviceId;
    // An indent of -1 keeps the object on one line, and the replace handler substitutes invalid
    // UTF-8 where the default one would throw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);

    const auto file = File();
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const auto size = std::filesystem::file_size(file, ec);
    // A file that does not exist yet sets ec, and the rotation is skipped. The extra 1 is the
    // newline: with 1048500 bytes in the file, a text of 75 bytes still fits the limit of 1048576,
    // and one of 76 rotates it.
    if (!ec && size + text.size() + 1 > MaxBytes) {
        auto previous = file;
        previous += ".1";
        std::filesystem::rename(file, previous, ec);
        if (ec) engine::Log::Error("AnalyticsSink>> could not rotate " + file.string() + ": " + ec.message());
    }
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << text << '\n';
    if (!out) engine::Log::Error("AnalyticsSink>> could not write " + file.string());
    shared.last.push_back(text);
    if (shared.last.size() > kRemembered) shared.last.pop_front();
}

void AnalyticsSink::SetPersonalDataAllowed(bool allowed) {
    auto& shared = state();
    std::lock_guard<std::mutex> hold(shared.lock);
    shared.personalDataAllowed = allowed;
}

bool AnalyticsSink::PersonalDataAllowed() {
    auto& shared = state();
    std::lock_guard<std::mutex> hold(shared.lock);
    return shared.personalDataAllowed;
}

std::vector<std::string> AnalyticsSink::LastLines(std::size_t count) {
    auto& shared = state();
    std::lock_guard<std::mutex> hold(shared.lock);
    // With 50 lines held and 20 asked for, copying starts at index 30; a count at or above the
    // size returns them all.
    const std::size_t from = shared.last.size() > count ? shared.last.size() - count : 0;
    return {shared.last.begin() + static_cast<std::ptrdiff_t>(from), shared.last.end()};
}

}  // namespace platform
