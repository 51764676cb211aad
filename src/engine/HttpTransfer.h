#pragma once
// One transfer as a transport runs it, on a thread of its own: the address, the form body and the options
// in, the response out. A transport blocks until the transfer ends. Plain http is the engine's own
// (PlainHttp); https goes to the plugin tunnelworks-https.so, whose libcurl and TLS libraries are mapped
// and set up only when the game first fetches an https address. Everything here is inline, so the plugin
// needs nothing of the engine.
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "engine/Http.h"

namespace engine {

class HttpTransfer {
public:
    HttpTransfer(std::string url, std::optional<std::string> formBody, HttpRequestOptions options)
        : _url(std::move(url)), _formBody(std::move(formBody)), _options(std::move(options)) {}

    // The address still to fetch: a transport that meets a redirect to the other scheme leaves its target
    // here and ends, and the worker hands it to the other transport with the redirects left.
    std::string& Url() { return _url; }
    const std::optional<std::string>& FormBody() const { return _formBody; }
    const HttpRequestOptions& Options() const { return _options; }
    HttpResponse& Response() { return _response; }
    long& RedirectsLeft() { return _redirectsLeft; }
    // A redirect is followed with a GET, as browsers and libcurl do for the answers a form post gets.
    void DropFormBody() { _formBody.reset(); }

    // The body's bytes as they arrive; false ends the transfer: over the cap, or not written to the file.
    bool TakeBody(const char* data, std::size_t bytes) {
        if (_bodyBytes + bytes > _options.maxBodyBytes) {
            SetTooLarge();
            return false;
        }
        _bodyBytes += bytes;
        if (!_bodyFile) {
            _response.body.append(data, bytes);
        } else if (std::fwrite(data, 1, bytes, _bodyFile) != bytes) {
            _writeFailed = true;
            return false;
        }
        return true;
    }
    // An answer announced or found longer than the cap.
    void SetTooLarge() { _tooLarge = true; }
    bool TooLarge() const { return _tooLarge; }
    bool WriteFailed() const { return _writeFailed; }
    std::FILE*& BodyFile() { return _bodyFile; }

    // A world reset or the game's quit: the transport looks at it at least every kCancelCheckMs and ends.
    bool Cancelled() const { return _cancelled; }
    void Cancel() { _cancelled = true; }
    static constexpr int kCancelCheckMs = 50;

private:
    std::string _url;
    std::optional<std::string> _formBody;
    HttpRequestOptions _options;
    HttpResponse _response;
    long _redirectsLeft = _options.maxRedirects;
    std::size_t _bodyBytes = 0;
    std::FILE* _bodyFile = nullptr;
    bool _tooLarge = false;
    bool _writeFailed = false;
    std::atomic<bool> _cancelled{false};
};

// The https plugin's entry point, named kHttpsEntry in tunnelworks-https.so.
using HttpsTransport = void (*)(HttpTransfer& transfer);
inline constexpr const char* kHttpsPlugin = "tunnelworks-https.so";
inline constexpr const char* kHttpsEntry = "TunnelWorksHttpsTransfer";

}  // namespace engine
