#pragma once
// Name resolution that a transfer can give up on. getaddrinfo blocks for as long as the system's resolver
// waits, seconds a try when no name server answers, past the transfer's connect timeout and through a
// cancel at the game's quit; a lookup of a name runs on a thread of its own, which the transfer leaves
// behind when it gives up.
#include <netdb.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace engine::HostLookup {

using Addresses = std::unique_ptr<addrinfo, void (*)(addrinfo*)>;

// The stream-socket addresses of host and port, or null with the reason in `error`: when the lookup
// fails, when `until` passes first, or when `gaveUp` (asked every `pollMs` or sooner) says so.
Addresses Resolve(const std::string& host, const std::string& port, std::chrono::steady_clock::time_point until,
                  const std::function<bool()>& gaveUp, int pollMs, std::string& error);

// getaddrinfo's form: tests put a resolver of their own in its place, null restores the system's.
using Resolver = int (*)(const char* host, const char* port, const addrinfo* hints, addrinfo** found);
void ReplaceResolver(Resolver resolver);

}  // namespace engine::HostLookup
