#include "engine/Http.h"

#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>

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

// The one worker thread with its curl multi handle. Requests come in under the lock, finished ones go
// out under it; everything else of a transfer belongs to the worker alone.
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
        {
            std::lock_guard lock(_mutex);
            if (!_multi) {
                request->_response.transportError = "HTTP is not available (libcurl could not be set up)";
                _finished.push_back(std::move(request));
                _finishedChanged.notify_all();
                return;
            }
            _incoming.push_back({std::move(request), _world});
            if (!_thread.joinable()) _thread = std::thread([this] { run(); });
        }
        curl_multi_wakeup(_multi);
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
    struct Submitted {
        std::shared_ptr<HttpRequest> request;
        std::uint64_t world;
    };
    struct Transfer {
        std::shared_ptr<HttpRequest> request;
        std::uint64_t world = 0;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        std::FILE* bodyFile = nullptr;
        std::size_t bodyBytes = 0;
        bool tooLarge = false;
        bool writeFailed = false;
        char error[CURL_ERROR_SIZE] = {};
    };

    HttpWorker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        _multi = curl_multi_init();
        _registration = Statics::Register(StaticScope::World, "Http", [this] { cancelAll(); });
    }

    ~HttpWorker() {
        Statics::Unregister(_registration);
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        curl_multi_wakeup(_multi);
        if (_thread.joinable()) _thread.join();
        curl_multi_cleanup(_multi);
        curl_global_cleanup();
    }

    // Main thread, at a world reset.
    void cancelAll() {
        {
            std::lock_guard lock(_mutex);
            ++_world;
            _incoming.clear();
            _finished.clear();
        }
        inFlight = 0;
        started = 0;
        awaitingReplay.clear();
        framed.clear();
        curl_multi_wakeup(_multi);  // the worker ends the running transfers of the old world
    }

    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto& transfer = *static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        if (transfer.bodyBytes + bytes > transfer.request->_options.maxBodyBytes) {
            transfer.tooLarge = true;
            return 0;  // ends the transfer with a write error
        }
        transfer.bodyBytes += bytes;
        if (!transfer.bodyFile) {
            transfer.request->_response.body.append(data, bytes);
        } else if (std::fwrite(data, 1, bytes, transfer.bodyFile) != bytes) {
            transfer.writeFailed = true;
            return 0;
        }
        return bytes;
    }

    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
        auto& headers = static_cast<Transfer*>(user)->request->_response.headers;
        std::string line(data, size * count);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        if (line.starts_with("HTTP/")) {
            headers.clear();  // a redirect or an interim answer: only the final answer's headers count
        } else if (auto colon = line.find(':'); colon != std::string::npos) {
            std::size_t start = colon + 1;
            while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
            headers.emplace_back(line.substr(0, colon), line.substr(start));
        }
        return size * count;
    }

    void begin(Submitted submitted) {
        auto transfer = std::make_unique<Transfer>();
        transfer->request = std::move(submitted.request);
        transfer->world = submitted.world;
        const HttpRequestOptions& options = transfer->request->_options;
        if (!options.bodyFile.empty()) {
            transfer->bodyFile = std::fopen(options.bodyFile.c_str(), "wbe");
            if (!transfer->bodyFile) {
                transfer->request->_response.transportError = "could not write " + options.bodyFile.string();
                std::lock_guard lock(_mutex);
                _finished.push_back(std::move(transfer->request));
                _finishedChanged.notify_all();
                return;
            }
        }
        CURL* easy = curl_easy_init();
        if (!easy) {
            refuse(*transfer, "no transfer could be set up (libcurl is out of memory)");
            return;
        }
        transfer->easy = easy;
        curl_easy_setopt(easy, CURLOPT_URL, transfer->request->_url.c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, options.maxRedirects);
        if (const auto& form = transfer->request->_formBody) {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(form->size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, form->c_str());
        }
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeoutSeconds * 1000));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeoutSeconds * 1000));
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpWorker::onBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpWorker::onHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
        for (const auto& [name, value] : options.headers) {
            curl_slist* longer = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
            if (!longer) {
                refuse(*transfer, "the request headers could not be set up (libcurl is out of memory)");
                return;
            }
            transfer->headers = longer;
        }
        if (transfer->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
        if (curl_multi_add_handle(_multi, easy) != CURLM_OK) {
            refuse(*transfer, "the transfer could not be started");
            return;
        }
        _running.push_back(std::move(transfer));
    }

    // A transfer that never started ends at once as a failed request.
    void refuse(Transfer& transfer, const std::string& why) {
        curl_easy_cleanup(transfer.easy);
        curl_slist_free_all(transfer.headers);
        transfer.request->_response.transportError = why;
        std::lock_guard lock(_mutex);
        if (transfer.world == _world) _finished.push_back(std::move(transfer.request));
        _finishedChanged.notify_all();
    }

    void finish(CURL* easy, CURLcode result) {
        auto it = std::find_if(_running.begin(), _running.end(), [easy](const auto& t) { return t->easy == easy; });
        if (it == _running.end()) return;
        std::unique_ptr<Transfer> transfer = std::move(*it);
        _running.erase(it);
        HttpResponse& response = transfer->request->_response;
        if (result == CURLE_OK) {
            response.transportOk = true;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
        } else {
            response.body.clear();
            if (transfer->writeFailed) {
                response.transportError = "could not write " + transfer->request->_options.bodyFile.string();
            } else if (transfer->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
                response.transportError =
                    "the answer is larger than " + std::to_string(transfer->request->_options.maxBodyBytes) + " bytes";
            } else {
                response.transportError = transfer->error[0] ? transfer->error : curl_easy_strerror(result);
            }
        }
        if (transfer->bodyFile) closeBodyFile(*transfer);
        release(*transfer);
        std::lock_guard lock(_mutex);
        if (transfer->world == _world) _finished.push_back(std::move(transfer->request));
        _finishedChanged.notify_all();
    }

    // Frees a transfer's handles; a body file still open belongs to a transfer that did not finish, and
    // goes with it.
    void release(Transfer& transfer) {
        curl_multi_remove_handle(_multi, transfer.easy);
        curl_easy_cleanup(transfer.easy);
        curl_slist_free_all(transfer.headers);
        if (transfer.bodyFile) {
            std::fclose(transfer.bodyFile);
            transfer.bodyFile = nullptr;
            std::remove(transfer.request->_options.bodyFile.c_str());
        }
    }

    // Ends the transfers of worlds that are gone, without a result.
    void dropOtherWorlds(std::uint64_t world) {
        std::erase_if(_running, [this, world](const std::unique_ptr<Transfer>& transfer) {
            if (transfer->world == world) return false;
            release(*transfer);
            return true;
        });
    }

    // The body reaches the disk before the request counts as done, so that a caller who renames the file
    // into place never renames a file a power cut could still empty. Only a usable answer keeps it.
    static void closeBodyFile(Transfer& transfer) {
        HttpResponse& response = transfer.request->_response;
        const bool flushed = std::fflush(transfer.bodyFile) == 0 && ::fsync(::fileno(transfer.bodyFile)) == 0;
        const bool closed = std::fclose(transfer.bodyFile) == 0;
        transfer.bodyFile = nullptr;
        if (response.Succeeded() && !(flushed && closed)) {
            response.transportOk = false;
            response.status = 0;
            response.transportError = "could not write " + transfer.request->_options.bodyFile.string();
        }
        if (!response.Succeeded()) std::remove(transfer.request->_options.bodyFile.c_str());
    }

    void run() {
        for (;;) {
            std::vector<Submitted> incoming;
            std::uint64_t world = 0;
            {
                std::lock_guard lock(_mutex);
                if (_stop) break;
                incoming = std::exchange(_incoming, {});
                world = _world;
            }
            dropOtherWorlds(world);
            for (auto& submitted : incoming) begin(std::move(submitted));
            int active = 0;
            curl_multi_perform(_multi, &active);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(_multi, &left)) {
                if (message->msg == CURLMSG_DONE) finish(message->easy_handle, message->data.result);
            }
            curl_multi_poll(_multi, nullptr, 0, 1000, nullptr);
        }
        for (auto& transfer : _running) release(*transfer);
        _running.clear();
    }

    CURLM* _multi = nullptr;
    std::thread _thread;
    std::mutex _mutex;
    bool _stop = false;
    std::uint64_t _world = 0;                             // under the lock; counts world resets
    std::vector<Submitted> _incoming;                     // under the lock
    std::vector<std::shared_ptr<HttpRequest>> _finished;  // under the lock
    std::condition_variable _finishedChanged;
    std::vector<std::unique_ptr<Transfer>> _running;  // the worker's own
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
