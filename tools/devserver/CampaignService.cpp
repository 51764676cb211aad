/*
 * Answers a posted form with a JSON campaign. The id is checked before it becomes a file name, the
 * game's own file is tried before the shared one, and the placeholder is filled in on the text in
 * memory, so the files stay as they are.
 */
#include "devserver/CampaignService.h"

#include <httplib.h>

#include <fstream>
#include <sstream>

namespace devserver::CampaignService {
namespace {

// A missing form field arrives as an empty string and is refused here too.
bool isGameId(const std::string& text) {
    return !text.empty() && text.size() <= 10 && text.find_first_not_of("0123456789") == std::string::npos;
}

bool readFile(const std::filesystem::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return true;
}

// `what` must not be empty, or the loop would never end. The search goes on behind the inserted
// text, so a replacement that contains `what` is not replaced again.
void replaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

}  // namespace

void Register(httplib::Server& server, const std::filesystem::path& folder) {
    server.Post(kPath, [folder](const httplib::Request& request, httplib::Response& response) {
        const std::string gameId = request.get_param_value("gameId");
        if (!isGameId(gameId)) {
            response.status = 400;
            response.set_content("the form field gameId must be a number\n", "text/plain");
            return;
        }
        std::string document;
        if (!readFile(folder / (gameId + ".json"), document) && !readFile(folder / "campaign.json", document)) {
            response.status = 404;
            response.set_content("no campaign for game " + gameId + "\n", "text/plain");
            return;
        }
        replaceAll(document, "{server}", "http://127.0.0.1:" + std::to_string(request.local_port));
        response.set_content(document, "application/json");
    });
}

}  // namespace devserver::CampaignService
