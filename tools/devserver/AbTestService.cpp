/*
 * Adds one GET route that reads its document from disk anew for each request, so an edited file is
 * served without a restart, and answers 404 when the file cannot be opened.
 */
#include "devserver/AbTestService.h"

#include <httplib.h>

#include <fstream>
#include <sstream>

namespace devserver::AbTestService {

void Register(httplib::Server& server, const std::filesystem::path& folder) {
    // The folder is captured by value, as the handler runs long after Register has returned.
    server.Get(std::string(kPathPrefix) + R"(([A-Za-z0-9_-]+)\.json)",
               [folder](const httplib::Request& request, httplib::Response& response) {
                   const std::filesystem::path file = folder / (request.matches[1].str() + ".json");
                   std::ifstream in(file, std::ios::binary);
                   if (!in) {
                       response.status = 404;
                       response.set_content("no such A/B document\n", "text/plain");
                       return;
                   }
                   std::ostringstream text;
                   text << in.rdbuf();
                   response.set_content(text.str(), "application/json");
               });
}

}  // namespace devserver::AbTestService
