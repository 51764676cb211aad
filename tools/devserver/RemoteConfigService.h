#pragma once
// The remote-configuration service of the event-analytics SDK: GET /remote-config/NAME.json answers with
// the file NAME.json of its folder (tunnel_works.json for this game), a flat JSON object of values. Names
// are letters, digits, '_' and '-' only, so no request reaches outside the folder.
#include <filesystem>

namespace httplib {
class Server;
}

namespace devserver::RemoteConfigService {

constexpr const char* kPathPrefix = "/remote-config/";

// tools/devserver/documents/remote-config of the source tree.
std::filesystem::path DefaultFolder();
void Register(httplib::Server& server, const std::filesystem::path& folder);

}  // namespace devserver::RemoteConfigService
