// The https plugin tunnelworks-https.so: a transfer with libcurl, which only this plugin links. libcurl
// maps a score of libraries (its TLS ones among them) and sets OpenSSL up as soon as it starts; a game
// that fetches no https address never loads it.
#include <curl/curl.h>

#include <mutex>
#include <string>

#include "engine/HttpTransfer.h"

namespace engine {
namespace {

// Returning fewer bytes than were delivered makes libcurl abort, so 0 ends the transfer when the
// body is refused.
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    return static_cast<HttpTransfer*>(user)->TakeBody(data, size * count) ? size * count : 0;
}

// Receives one header line per call: "Content-Type: text/html" with its line end is stored as
// "Content-Type" and "text/html". Lines without a colon, such as the blank one after the headers,
// are passed over. The full size is returned for them too, as anything less would abort the
// transfer.
std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& headers = static_cast<HttpTransfer*>(user)->Response().headers;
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

// Called at least once a second while the transfer runs; non-zero ends it.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<HttpTransfer*>(user)->Cancelled() ? 1 : 0;
}

}  // namespace
}  // namespace engine

// Runs one transfer to its end on the calling thread and leaves the outcome in it: transportOk
// with a status, the too-large mark or an error text. An HTTP status such as 404 still counts as
// transportOk, since the exchange itself succeeded.
extern "C" void TunnelWorksHttpsTransfer(engine::HttpTransfer& transfer) {
    using engine::HttpTransfer;
    static std::once_flag started;
    // Transfers may start on several threads; call_once makes the others wait until the global
    // setup is done.
    std::call_once(started, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    engine::HttpResponse& response = transfer.Response();
    CURL* easy = curl_easy_init();
    if (!easy) {
        response.transportError = "no transfer could be set up (libcurl is out of memory)";
        return;
    }
    const auto& options = transfer.Options();
    // Starts empty so that the end of the function can tell whether libcurl wrote a message. It
    // has to outlive the handle's use.
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(easy, CURLOPT_URL, transfer.Url().c_str());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
    // Keeps libcurl from using signals for its timeouts, which would be unsafe in a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, transfer.RedirectsLeft());
    if (const auto& form = transfer.FormBody()) {
        // The size has to be set before COPYPOSTFIELDS, which copies that many bytes at once;
        // without it the copy would stop at the first zero byte.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(form->size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, form->c_str());
    }
    // libcurl takes whole milliseconds: 2.5 seconds become 2500.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeoutSeconds * 1000));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeoutSeconds * 1000));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &engine::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &engine::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    // The progress callback, and with it cancelling, works only while NOPROGRESS is off.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &engine::onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : options.headers) {
        // The append copies the string, so the temporary may go. On failure it returns null and
        // leaves the old list alive, hence the second pointer: the old list can still be freed.
        curl_slist* longer = curl_slist_append(headers, (name + ": " + value).c_str());
        if (!longer) {
            curl_slist_free_all(headers);
            curl_easy_cleanup(easy);
            response.transportError = "the request headers could not be set up (libcurl is out of memory)";
            return;
        }
        headers = longer;
    }
    if (headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    const CURLcode result = curl_easy_perform(easy);
    if (result == CURLE_OK) {
        response.transportOk = true;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
    } else if (result == CURLE_FILESIZE_EXCEEDED) {
        transfer.SetTooLarge();
    } else {
        // A cancelled transfer and a refused body end here too, with libcurl's own message or, if
        // it wrote none, the general text for the code.
        response.transportError = error[0] ? error : curl_easy_strerror(result);
    }
    // libcurl does not copy the header list, so it is freed only after the transfer has run; a
    // null list is accepted.
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
}
