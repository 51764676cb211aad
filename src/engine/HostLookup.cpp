/*
 * Turns a host and port into socket addresses without letting a slow resolver hold the caller.
 * Resolve tries the host as a numeric address in place; failing that, it starts a detached thread
 * and waits in short steps, checking for cancellation and the deadline. Both sides share one
 * Lookup, whose mutex guards the result.
 */
#include "engine/HostLookup.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace engine::HostLookup {
namespace {

std::atomic<Resolver> replaced{nullptr};

int resolve(const char* host, const char* port, const addrinfo* hints, addrinfo** found) {
    const Resolver resolver = replaced.load();
    return resolver ? resolver(host, port, hints, found) : ::getaddrinfo(host, port, hints, found);
}

void release(addrinfo* found) {
    if (found) ::freeaddrinfo(found);
}

// Shared by the transfer and the lookup's thread; whichever lets go last frees it.
struct Lookup {
    // host, port and hints are set before the thread starts and only read afterwards, so they need
    // no lock.
    std::string host;
    std::string port;
    addrinfo hints{};
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    int status = 0;
    addrinfo* found = nullptr;
    // Frees a result that came after the caller gave up; after a success, Resolve has already
    // moved found out.
    ~Lookup() { release(found); }
};

std::string reasonOf(const std::string& host, int status) {
    return "could not resolve the host " + host + (status ? std::string(": ") + ::gai_strerror(status) : "");
}

}  // namespace

Addresses Resolve(const std::string& host, const std::string& port, std::chrono::steady_clock::time_point until,
                  const std::function<bool()>& gaveUp, int pollMs, std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // An address written as numbers needs no resolver and no thread: the game's services on this machine
    // or the local network are reached like that.
    addrinfo numeric = hints;
    numeric.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (resolve(host.c_str(), port.c_str(), &numeric, &found) == 0 && found) return {found, release};

    auto lookup = std::make_shared<Lookup>();
    lookup->host = host;
    lookup->port = port;
    lookup->hints = hints;
    try {
        // The shared_ptr is captured by value because the caller may return while the resolver
        // still reads these strings and hints.
        std::thread([lookup] {
            addrinfo* result = nullptr;
            const int status = resolve(lookup->host.c_str(), lookup->port.c_str(), &lookup->hints, &result);
            std::lock_guard lock(lookup->mutex);
            lookup->status = status;
            lookup->found = result;
            lookup->finished = true;
            lookup->done.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        error = reasonOf(host, 0) + " (no thread for the lookup)";
        return {nullptr, release};
    }
    std::unique_lock lock(lookup->mutex);
    for (;;) {
        // Checked first, so a finished lookup wins over a cancel or a deadline reached meanwhile.
        if (lookup->finished) break;
        if (gaveUp()) {
            error = "cancelled";
            return {nullptr, release};
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= until) {
            error = "resolving the host " + host + " timed out";
            return {nullptr, release};
        }
        // Releases the mutex while waiting, so the thread can store its result. With 120 ms left
        // and pollMs at 50, the waits end at about 50, 100 and 120 ms.
        lookup->done.wait_until(lock, std::min(until, now + std::chrono::milliseconds(pollMs)));
    }
    if (lookup->status != 0 || !lookup->found) {
        error = reasonOf(host, lookup->status);
        return {nullptr, release};
    }
    return {std::exchange(lookup->found, nullptr), release};
}

void ReplaceResolver(Resolver resolver) { replaced.store(resolver); }

}  // namespace engine::HostLookup
