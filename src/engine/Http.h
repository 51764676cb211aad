#pragma once
// HTTP requests for the game. Each transfer runs on a thread of its own (HttpTransfer.h); results are handed to
// the main thread at the start of a frame, so game code only ever sees a request finish between frames,
// never in the middle of one. A routine awaits a request with WaitForHttp:
//
//   auto request = engine::Http::Get(url, options);
//   co_await engine::WaitForHttp(request);
//   if (request->Response().Succeeded()) use(request->Response().body);
//
// Every request ends: with a response, a transport error, or a timeout from its options; or, when the
// world is reset while it runs, it is cancelled and its result dropped: it never reports done, and the
// next world does not count it as in flight.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Routine.h"

namespace engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;
// Form fields of a POST, sent URL-encoded in this order.
using HttpForm = std::vector<std::pair<std::string, std::string>>;

struct HttpRequestOptions {
    HttpHeaders headers;
    double connectTimeoutSeconds = 10;
    double totalTimeoutSeconds = 30;     // the whole transfer, connection included
    std::size_t maxBodyBytes = 8 << 20;  // a longer body ends the transfer as an error
    long maxRedirects = 5;               // one more ends the transfer as an error
    // When set, the body goes into this file (created or truncated, flushed to the disk) instead of the
    // response's body, for downloads too large to hold twice. The file is left only after an answer that
    // Succeeded(); any other ending removes it. Moving it into place is the caller's.
    std::filesystem::path bodyFile;
};

struct HttpResponse {
    bool transportOk = false;  // an HTTP answer arrived whole
    long status = 0;           // its status code; 0 without an answer
    std::string body;
    HttpHeaders headers;  // response headers of the final answer, names as sent
    std::string transportError;

    // An answer with a 2xx status.
    bool Succeeded() const { return transportOk && status >= 200 && status < 300; }
    // What went wrong, for the log: the transport error, or the status of an unsuccessful answer.
    std::string ErrorText() const;
    // The value of the first header of that name, whatever its case ("last-modified" finds "Last-Modified").
    std::optional<std::string> Header(std::string_view name) const;
};

class HttpRequest {
public:
    // Main thread: true from the frame in which the result was handed over.
    bool IsDone() const { return _done; }
    // Valid once IsDone().
    const HttpResponse& Response() const { return _response; }
    const std::string& Url() const { return _url; }

private:
    friend class Http;
    friend class HttpWorker;
    std::string _url;
    std::uint64_t _number = 0;             // the n-th request of the world, counted from 1
    std::optional<std::string> _formBody;  // a POST's encoded fields; a GET without
    HttpRequestOptions _options;
    HttpResponse _response;   // written by the worker until it is queued as finished
    bool _done = false;       // main thread only
    bool _arrived = false;    // main thread only: taken from the worker, waiting for its due frame
    long long _dueFrame = 0;  // main thread only: with Http::HandOverInFrames
};

class Http {
public:
    static std::shared_ptr<HttpRequest> Get(const std::string& url, const HttpRequestOptions& options = {});
    // A POST of form fields (application/x-www-form-urlencoded), with a length, never chunked.
    static std::shared_ptr<HttpRequest> PostForm(const std::string& url, const HttpForm& fields,
                                                 const HttpRequestOptions& options = {});
    // Hands finished transfers to the main thread; the world calls it at the start of every frame. With a
    // session tap that supplies the network (a replay), requests never leave the process: the tap's
    // recorded answers are handed over instead, each in its recorded frame.
    static void DeliverFinished();
    // Requests started and not yet handed over (the fast-forward loop paces itself while any is out).
    static std::size_t InFlight();
    // A run whose clock follows its frames (a headless fast-forward) hands each answer over in the frame
    // after the request's, that frame waiting for the transfer if need be, so that a seeded run plays the
    // same however fast the machine or the server is. Otherwise answers come in the frame after they end.
    static void HandOverInFrames(bool on);
    static constexpr long long kAnswerFrames = 1;

private:
    static std::shared_ptr<HttpRequest> Submit(const std::string& url, std::optional<std::string> formBody,
                                               const HttpRequestOptions& options);
};

// Resumes the awaiting routine in the frame in which the request is handed over.
struct WaitForHttp : NextFrameWhen {
    explicit WaitForHttp(std::shared_ptr<HttpRequest> request)
        : NextFrameWhen([request = std::move(request)] { return request->IsDone(); }) {}
};

}  // namespace engine
