#pragma once
// The system's URL opener as the game calls it (store pages, web links). Every request is logged and
// kept, then handed to the backend's handler: the desktop's browser or store in a window, nothing in a
// headless run. Tests and headless runs read the kept requests instead of opening anything.
#include <string>
#include <vector>

namespace platform {

class UrlOpener {
public:
    // True when the backend's handler took the address.
    static bool Open(const std::string& url);
    // Every address asked for since the start (or the last ClearRequests), oldest first.
    static const std::vector<std::string>& Requests();
    static void ClearRequests();
};

}  // namespace platform
