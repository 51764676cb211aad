#pragma once
// The cross-promotion campaign service: POST /api/v1/campaigns/placements with the form field "gameId"
// answers with the folder's GAMEID.json, or its campaign.json when the game has none of its own. The id
// is digits only, so no request reaches outside the folder. "{server}" in a document becomes this
// server's own address, so that its creative and tracking links point back here on any port.
#include <filesystem>

namespace httplib {
class Server;
}

namespace devserver::CampaignService {

constexpr const char* kPath = "/api/v1/campaigns/placements";

void Register(httplib::Server& server, const std::filesystem::path& folder);

}  // namespace devserver::CampaignService
