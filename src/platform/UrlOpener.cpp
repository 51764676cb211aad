/*
 * Keeps a list of requested addresses and passes each to the engine's handler when there is one.
 */
#include "platform/UrlOpener.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Static.h"

namespace platform {
namespace {

std::vector<std::string>& requests() {
    static engine::Static<std::vector<std::string>> kept(engine::StaticScope::Process, "UrlOpener requests");
    return *kept;
}

}  // namespace

bool UrlOpener::Open(const std::string& url) {
    // Recorded before anything can fail, so the list also holds addresses that no handler opened.
    requests().push_back(url);
    if (!engine::Application::HasUrlHandler()) {
        engine::Log::Info("UrlOpener>> no system handler; recorded " + url);
        return false;
    }
    const bool opened = engine::Application::OpenURL(url);
    if (opened) {
        engine::Log::Info("UrlOpener>> opened " + url);
    } else {
        engine::Log::Error("UrlOpener>> the system could not open " + url);
    }
    return opened;
}

// This is the live list, not a copy: later Open and ClearRequests calls change it.
const std::vector<std::string>& UrlOpener::Requests() { return requests(); }
void UrlOpener::ClearRequests() { requests().clear(); }

}  // namespace platform
