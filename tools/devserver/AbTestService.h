#pragma once
// The A/B configuration service: GET /ad/ios/qvz/tunnel_works/NAME.json answers with the file NAME.json
// of the folder (tunnel_works.json for iOS and desktop, tunnel_works_and.json for Android). Names are
// letters, digits, '_' and '-' only, so no request reaches outside the folder.
#include <filesystem>

namespace httplib {
class Server;
}

namespace devserver::AbTestService {

constexpr const char* kPathPrefix = "/ad/ios/qvz/tunnel_works/";

void Register(httplib::Server& server, const std::filesystem::path& folder);

}  // namespace devserver::AbTestService
