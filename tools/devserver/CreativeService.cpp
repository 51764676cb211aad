#include "devserver/CreativeService.h"

#include <httplib.h>

#include "devserver/HttpDate.h"
#include "devserver/SamplePng.h"

namespace devserver::CreativeService {
namespace {

struct Size {
    int width, height;
};

Size sizeOf(const std::string& kind) {
    if (kind == "square") return {300, 300};
    if (kind == "interstitial") return {360, 640};
    return {200, 200};
}

}  // namespace

void Register(httplib::Server& server) {
    server.Get(std::string(kPathPrefix) + R"(((square|interstitial|native)-[0-9]{1,6})\.png)",
               [](const httplib::Request& request, httplib::Response& response) {
                   response.set_header("Last-Modified", kLastModified);
                   const auto since = HttpDate::Parse(request.get_header_value("If-Modified-Since"));
                   if (since && *since >= *HttpDate::Parse(kLastModified)) {
                       response.status = 304;
                       return;
                   }
                   const Size size = sizeOf(request.matches[2].str());
                   response.set_content(SamplePng(request.matches[1].str(), size.width, size.height), "image/png");
               });
}

}  // namespace devserver::CreativeService
