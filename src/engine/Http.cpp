#include "engine/Http.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <list>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/HttpTransfer.h"
#include "engine/PlainHttp.h"
#include "engine/Plugin.h"
#include "engine/SessionTap.h"
#include "engine/Statics.h"
#include "engine/Time.h"

namespace engine {
namespace {

bool sameLetters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// application/x-www-form-urlencoded: unreserved characters as they are, every other byte as %XX.
std::string formEncoded(const HttpForm& fields) {
    static const char* hex = "0123456789ABCDEF";
    std::string body;
    const auto append = [&body](const std::string& text) {
        for (const unsigned char c : text) {
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
                c == '.' || c == '~') {
                body += static_cast<char>(c);
            } else {
                body += '%';
                body += hex[c >> 4];
                body += hex[c & 15];
            }
        }
    };
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        append(name);
        body += '=';
        append(value);
    }
    return body;
}

}  // namespace

std::string HttpResponse::ErrorText() const {
    if (!transportOk) return transportError.empty() ? std::string("no answer") : transportError;
    if (!Succeeded()) return "HTTP status " + std::to_string(status);
    return {};
}

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    for (const auto& [headerName, value] : headers) {
        if (sameLetters(headerName, name)) return value;
    }
    return std::nullopt;
}

// The transfers' threads, one a transfer: plain http blocks in the engine's own client, https in the
// plugin's libcurl. Requests come in and finished ones go out under the lock.
//
// The requests belong to the world that made them: a world reset (a static of the World scope) cancels
// every transfer of the ending world and drops its results, so the next world neither waits for them
// nor receives them.
class HttpWorker {
public:
    static HttpWorker& Get() {
        static HttpWorker worker;
        return worker;
    }

    void Submit(std::shared_ptr<HttpRequest> request) {
        auto transfer = std::make_shared<HttpTransfer>(request->_url, request->_formBody, request->_options);
        std::lock_guard lock(_mutex);
        reapEnded();
        auto& running = _running.emplace_back(Running{std::move(request), _world, transfer, {}, false});
        try {
            running.thread = std::thread([this, &running] { run(running); });
        } catch (const std::system_error&) {
            running.request->_response.transportError = "the transfer could not be started (no thread)";
            _finished.push_back(std::move(running.request));
            _running.pop_back();
            _finishedChanged.notify_all();
        }
    }

    std::vector<std::shared_ptr<HttpRequest>> TakeFinished() {
        std::lock_guard lock(_mutex);
        return std::exchange(_finished, {});
    }

    // Main thread: waits until `request` has finished too, then takes everything finished. Every transfer
    // ends within its own timeouts, and a world reset forgets the requests waited for.
    std::vector<std::shared_ptr<HttpRequest>> TakeFinishedWith(const HttpRequest& request) {
        std::unique_lock lock(_mutex);
        _finishedChanged.wait(lock, [&] {
            return std::any_of(_finished.begin(), _finished.end(), [&](const auto& r) { return r.get() == &request; });
        });
        return std::exchange(_finished, {});
    }

    // Main thread only.
    std::size_t inFlight = 0;
    std::uint64_t started = 0;                                             // requests of this world
    std::map<std::uint64_t, std::shared_ptr<HttpRequest>> awaitingReplay;  // numbered requests a tap answers
    bool answersInFrames = false;                                          // see Http::HandOverInFrames
    std::map<std::uint64_t, std::shared_ptr<HttpRequest>> framed;          // requests out, in that mode

private:
    struct Running {
        std::shared_ptr<HttpRequest> request;
        std::uint64_t world = 0;
        std::shared_ptr<HttpTransfer> transfer;
        std::thread thread;
        bool ended = false;  // under the lock: the thread has nothing left to do
    };

    HttpWorker() {
        _registration = Statics::Register(StaticScope::World, "Http", [this] { cancelAll(); });
    }

    // A transfer still running at the quit is cancelled and waited for: each looks at its cancel often.
    ~HttpWorker() {
        Statics::Unregister(_registration);
        std::list<Running> running;
        {
            std::lock_guard lock(_mutex);
            for (auto& transfer : _running) transfer.transfer->Cancel();
            running.swap(_running);
        }
        for (auto& transfer : running) transfer.thread.join();
    }

    // Main thread, at a world reset.
    void cancelAll() {
        {
            std::lock_guard lock(_mutex);
            ++_world;
            for (auto& transfer : _running) transfer.transfer->Cancel();
            _finished.clear();
        }
        inFlight = 0;
        started = 0;
        awaitingReplay.clear();
        framed.clear();
    }

    // Under the lock: joins the threads that are done (at once: they only had to return).
    void reapEnded() {
        for (auto it = _running.begin(); it != _running.end();) {
            if (!it->ended) {
                ++it;
                continue;
            }
            it->thread.join();
            it = _running.erase(it);
        }
    }

    static void runTransports(HttpTransfer& transfer) {
        if (!PlainHttp::IsHttps(transfer.Url()) && PlainHttp::Run(transfer) == PlainHttp::Ending::Done) return;
        std::string problem;
        static const auto https = reinterpret_cast<HttpsTransport>(Plugin::Entry(kHttpsPlugin, kHttpsEntry, problem));
        if (!https) {
            transfer.Response().transportError = "https is not available: " + problem;
            return;
        }
        https(transfer);
    }

    // The transfer's own thread.
    void run(Running& running) {
        HttpTransfer& transfer = *running.transfer;
        const std::filesystem::path& bodyFile = transfer.Options().bodyFile;
        if (!bodyFile.empty()) transfer.BodyFile() = std::fopen(bodyFile.c_str(), "wbe");
        HttpResponse& response = transfer.Response();
        if (!bodyFile.empty() && !transfer.BodyFile()) {
            response.transportError = "could not write " + bodyFile.string();
        } else {
            runTransports(transfer);
        }
        if (!response.transportOk) {
            response.body.clear();
            response.status = 0;
            if (transfer.WriteFailed()) {
                response.transportError = "could not write " + bodyFile.string();
            } else if (transfer.TooLarge()) {
                response.transportError =
                    "the answer is larger than " + std::to_string(transfer.Options().maxBodyBytes) + " bytes";
            }
        }
        if (transfer.BodyFile()) closeBodyFile(transfer);
        std::lock_guard lock(_mutex);
        running.request->_response = std::move(response);
        if (running.world == _world) _finished.push_back(std::move(running.request));
        running.ended = true;
        _finishedChanged.notify_all();
    }

    // The body reaches the disk before the request counts as done, so that a caller who renames the file
    // into place never renames a file a power cut could still empty. Only a usable answer keeps it.
    static void closeBodyFile(HttpTransfer& transfer) {
        HttpResponse& response = transfer.Response();
        std::FILE*& file = transfer.BodyFile();
        const bool flushed = std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
        const bool closed = std::fclose(file) == 0;
        file = nullptr;
        const auto& path = transfer.Options().bodyFile;
        if (response.Succeeded() && !(flushed && closed)) {
            response.transportOk = false;
            response.status = 0;
            response.transportError = "could not write " + path.string();
        }
        if (!response.Succeeded()) std::remove(path.c_str());
    }

    std::mutex _mutex;
    std::uint64_t _world = 0;                             // under the lock; counts world resets
    std::vector<std::shared_ptr<HttpRequest>> _finished;  // under the lock
    std::condition_variable _finishedChanged;
    std::list<Running> _running;  // under the lock; a list, so that each thread's entry stays put
    std::uint64_t _registration = 0;
};

std::shared_ptr<HttpRequest> Http::Get(const std::string& url, const HttpRequestOptions& options) {
    return Submit(url, std::nullopt, options);
}

std::shared_ptr<HttpRequest> Http::PostForm(const std::string& url, const HttpForm& fields,
                                            const HttpRequestOptions& options) {
    return Submit(url, formEncoded(fields), options);
}

std::shared_ptr<HttpRequest> Http::Submit(const std::string& url, std::optional<std::string> formBody,
                                          const HttpRequestOptions& options) {
    auto request = std::make_shared<HttpRequest>();
    request->_url = url;
    request->_formBody = std::move(formBody);
    request->_options = options;
    HttpWorker& worker = HttpWorker::Get();
    request->_number = ++worker.started;
    ++worker.inFlight;
    SessionTap* tap = SessionTap::Installed();
    if (tap) tap->HttpStarted(request->_number, url);
    if (tap && tap->SuppliesNetwork()) {
        worker.awaitingReplay[request->_number] = request;
    } else {
        if (worker.answersInFrames) {
            request->_dueFrame = Time::FrameCount() + kAnswerFrames;
            worker.framed[request->_number] = request;
        }
        worker.Submit(request);
    }
    return request;
}

namespace {

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A recorded answer whose body went to a file puts the recorded bytes there, as the transfer did.
void replayBodyFile(const std::filesystem::path& path, const HttpAnswer& answer, HttpResponse& response) {
    if (path.empty() || !response.Succeeded()) return;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(answer.fileBody.data(), static_cast<std::streamsize>(answer.fileBody.size()));
    if (!out.flush()) {
        response.transportOk = false;
        response.status = 0;
        response.transportError = "could not write " + path.string();
        std::remove(path.c_str());
    }
}

}  // namespace

void Http::DeliverFinished() {
    HttpWorker& worker = HttpWorker::Get();
    if (worker.inFlight == 0) return;
    SessionTap* tap = SessionTap::Installed();
    const long long frame = Time::FrameCount() + 1;
    if (tap && tap->SuppliesNetwork()) {
        for (const HttpAnswer& answer : tap->HttpAnswersAt(frame)) {
            auto it = worker.awaitingReplay.find(answer.request);
            if (it == worker.awaitingReplay.end()) continue;
            HttpRequest& request = *it->second;
            request._response = answer.response;
            replayBodyFile(request._options.bodyFile, answer, request._response);
            request._done = true;
            --worker.inFlight;
            worker.awaitingReplay.erase(it);
        }
        return;
    }
    const auto handOver = [&](HttpRequest& request) {
        request._done = true;
        --worker.inFlight;
        if (!tap) return;
        HttpAnswer answer{request._number, request._url, request._response, {}};
        const auto& path = request._options.bodyFile;
        if (!path.empty() && request._response.Succeeded()) answer.fileBody = fileBytes(path);
        tap->HttpTaken(frame, answer);
    };
    if (!worker.answersInFrames) {
        for (auto& request : worker.TakeFinished()) handOver(*request);
        return;
    }
    // Requests go out in the order of their due frames, so the first one out is the first one due.
    const auto arrived = [](const std::vector<std::shared_ptr<HttpRequest>>& finished) {
        for (const auto& request : finished) request->_arrived = true;
    };
    arrived(worker.TakeFinished());
    while (!worker.framed.empty() && worker.framed.begin()->second->_dueFrame <= frame) {
        const std::shared_ptr<HttpRequest> request = worker.framed.begin()->second;
        if (!request->_arrived) {
            arrived(worker.TakeFinishedWith(*request));
            continue;
        }
        worker.framed.erase(worker.framed.begin());
        handOver(*request);
    }
}

void Http::HandOverInFrames(bool on) { HttpWorker::Get().answersInFrames = on; }

std::size_t Http::InFlight() { return HttpWorker::Get().inFlight; }

}  // namespace engine
