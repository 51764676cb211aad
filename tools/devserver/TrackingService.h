#pragma once
// Tracking links: every GET under /track/impression/ and /track/click/ is counted by its path (the query,
// such as a click's remote_click_id, left out); GET /track/hits answers the counts as a JSON object,
// path to number of hits. A click answers a small page, as a browser opens it.
namespace httplib {
class Server;
}

namespace devserver::TrackingService {

constexpr const char* kHitsPath = "/track/hits";

void Register(httplib::Server& server);

}  // namespace devserver::TrackingService
