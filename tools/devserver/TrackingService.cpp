/*
 * Registers two GET routes on the server that share one table of counts: one adds a hit for the
 * requested path, the other writes the table out as JSON. The table lives in memory only, so
 * counts start from nothing with each registration.
 */
#include "devserver/TrackingService.h"

#include <httplib.h>

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace devserver::TrackingService {
namespace {

// Requests are answered on the server's worker threads.
struct Hits {
    std::mutex mutex;
    std::map<std::string, long> counts;
};

// The path as a JSON string: paths come from the request line, so quotes and control bytes are escaped.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

}  // namespace

void Register(httplib::Server& server) {
    // Both handlers hold a share, so the table outlives this function.
    auto hits = std::make_shared<Hits>();
    server.Get(kHitsPath, [hits](const httplib::Request&, httplib::Response& response) {
        std::lock_guard lock(hits->mutex);
        std::string json = "{";
        for (const auto& [path, count] : hits->counts) {
            // Only the opening brace is there before the first entry, so no comma leads.
            if (json.size() > 1) json += ",";
            json += quoted(path) + ":" + std::to_string(count);
        }
        response.set_content(json + "}", "application/json");
    });
    server.Get(R"(/track/(impression|click)/.+)", [hits](const httplib::Request& request, httplib::Response& response) {
        {
            // The lock covers just the count, which starts at 0 for a new path; the answer is
            // built outside it.
            std::lock_guard lock(hits->mutex);
            ++hits->counts[request.path];
        }
        if (request.matches[1].str() == "click") {
            response.set_content("<html><body>Click counted.</body></html>\n", "text/html");
        } else {
            response.set_content("counted\n", "text/plain");
        }
    });
}

}  // namespace devserver::TrackingService
