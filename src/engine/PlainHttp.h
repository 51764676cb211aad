#pragma once
// Plain http transfers, without libcurl: the game's own services are plain http on loopback or the local
// network, and libcurl maps its TLS libraries and sets OpenSSL up the moment it is loaded.
#include <string_view>

#include "engine/HttpTransfer.h"

namespace engine::PlainHttp {

enum class Ending {
    Done,     // the response is filled in: an answer or a transport error
    ToHttps,  // redirected to an https address, left in the transfer's Url()
};

// Blocks until the transfer ends, following redirects between http addresses.
Ending Run(HttpTransfer& transfer);

// Whether the address is one for the https transport; a scheme's letters may be of either case.
bool IsHttps(std::string_view url);

}  // namespace engine::PlainHttp
