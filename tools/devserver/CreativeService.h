#pragma once
// Creative files: GET /creatives/KIND-N.png answers with a picture the server draws itself (SamplePng),
// sized for its kind ("square", "interstitial", "native"); GET /creatives/square-N.mp4 and
// interstitial-N.mp4 with the sample videos it encodes itself (SampleCreatives: 512 x 512 and 540 x 960,
// 3 seconds with a tone). They never change, so each carries one fixed Last-Modified date, and a request
// whose If-Modified-Since is that date or later gets 304.
#include <string>

namespace httplib {
class Server;
}

namespace devserver::CreativeService {

constexpr const char* kPathPrefix = "/creatives/";
// The Last-Modified date of every drawn creative.
constexpr const char* kLastModified = "Mon, 01 Jan 2024 00:00:00 GMT";

void Register(httplib::Server& server);

}  // namespace devserver::CreativeService
