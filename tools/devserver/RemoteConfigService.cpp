/*
 * Sends a JSON file of its folder unchanged, read anew at each request, or 404 when it cannot be
 * opened.
 */
#include "devserver/RemoteConfigService.h"

#include <httplib.h>

#include <fstream>
#include <sstream>

#ifndef TW_DEVSERVER_DOCUMENTS
// Used when the build does not set the macro. The path is relative, so it depends on the working
// directory of the process.
#define TW_DEVSERVER_DOCUMENTS "tools/devserver/documents"
#endif

namespace devserver::RemoteConfigService {

std::filesystem::path DefaultFolder() { return std::filesystem::path(TW_DEVSERVER_DOCUMENTS) / "remote-config"; }

void Register(httplib::Server& server, const std::filesystem::path& folder) {
    // The handler keeps a copy of the path, since a caller may pass DefaultFolder's temporary.
    server.Get(std::string(kPathPrefix) + R"(([A-Za-z0-9_-]+)\.json)",
               [folder](const httplib::Request& request, httplib::Response& response) {
                   std::ifstream in(folder / (request.matches[1].str() + ".json"), std::ios::binary);
                   if (!in) {
                       response.status = 404;
                       response.set_content("no such remote configuration\n", "text/plain");
                       return;
                   }
                   std::ostringstream text;
                   text << in.rdbuf();
                   response.set_content(text.str(), "application/json");
               });
}

}  // namespace devserver::RemoteConfigService
