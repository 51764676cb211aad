/*
 * Serves drawn pictures and encoded videos over two GET routes. Both handlers settle a conditional
 * request first, so a 304 costs no drawing or encoding. Pictures are drawn anew for each request,
 * while videos come from a map that the worker threads share under a lock.
 */
#include "devserver/CreativeService.h"

#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

#include "devserver/HttpDate.h"
#include "devserver/SampleCreatives.h"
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

// The sample videos, encoded at their first request (a second or so each) and kept for the process:
// the square one and the portrait one of the interstitials. Empty when this build cannot encode them.
const std::string& sampleVideo(const std::string& kind) {
    // One lock covers the map and the encoding, so requests that arrive together for one kind wait
    // for a single encode.
    static std::mutex lock;
    static std::map<std::string, std::string> made;
    std::lock_guard guard(lock);
    // The entry is made before encoding, so a failed try leaves an empty string that later
    // requests get without another try. References into a std::map survive later insertions, so
    // the caller may read the string after the lock is released.
    auto [entry, fresh] = made.try_emplace(kind);
    if (!fresh) return entry->second;
    const auto file =
        std::filesystem::temp_directory_path() / ("tw-devserver-" + std::to_string(::getpid()) + "-" + kind + ".mp4");
    SampleVideo video;
    if (kind == "interstitial") {
        video.width = 540;
        video.height = 960;
    }
    std::string error;
    if (WriteSampleVideo(file, video, error)) {
        std::ifstream in(file, std::ios::binary);
        entry->second.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::error_code ec;
    std::filesystem::remove(file, ec);
    return entry->second;
}

// The drawn creatives never change: one date for all, and 304 from it on.
bool unchanged(const httplib::Request& request, httplib::Response& response) {
    response.set_header("Last-Modified", kLastModified);
    const auto since = HttpDate::Parse(request.get_header_value("If-Modified-Since"));
    // A missing or malformed date gets the full answer. kLastModified must stay a date that Parse
    // accepts, since its result is dereferenced directly.
    if (!since || *since < *HttpDate::Parse(kLastModified)) return false;
    response.status = 304;
    return true;
}

}  // namespace

void Register(httplib::Server& server) {
    // For square-12.png, matches[1] is square-12, the name handed to SamplePng, and matches[2] is
    // square.
    server.Get(std::string(kPathPrefix) + R"(((square|interstitial|native)-[0-9]{1,6})\.png)",
               [](const httplib::Request& request, httplib::Response& response) {
                   if (unchanged(request, response)) return;
                   const Size size = sizeOf(request.matches[2].str());
                   response.set_content(SamplePng(request.matches[1].str(), size.width, size.height), "image/png");
               });
    server.Get(std::string(kPathPrefix) + R"((square|interstitial)-[0-9]{1,6}\.mp4)",
               [](const httplib::Request& request, httplib::Response& response) {
                   if (unchanged(request, response)) return;
                   const std::string& video = sampleVideo(request.matches[1].str());
                   if (video.empty()) {
                       response.status = 500;
                       return;
                   }
                   response.set_content(video, "video/mp4");
               });
}

}  // namespace devserver::CreativeService
