/*
 * Keeps the application's state in two lifetimes: the quit and pause flags belong to the world,
 * the names and the URL handler to the process. Quit only raises a flag for others to read,
 * whereas SetPaused also passes the change on to the world's components.
 */
#include "engine/Application.h"

#include "engine/SessionTap.h"
#include "engine/Static.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {
namespace {

struct AppState {
    bool quitRequested = false;
    bool paused = false;
};

AppState& app() {
    static Static<AppState> s(StaticScope::World, "Application");
    return *s;
}

// Outlives world resets; a process reset removes it.
Application::UrlHandler& urlHandler() {
    static Static<Application::UrlHandler> handler(StaticScope::Process, "Application URL handler");
    return *handler;
}

struct Names {
    std::string title = "Application";
    std::string folder = "application";
};

Names& names() {
    static Static<Names> n(StaticScope::Process, "Application names");
    return *n;
}

}  // namespace

void Application::SetName(const std::string& title, const std::string& folderName) { names() = {title, folderName}; }
const std::string& Application::Title() { return names().title; }
const std::string& Application::FolderName() { return names().folder; }

void Application::Quit() { app().quitRequested = true; }
bool Application::IsQuitRequested() { return app().quitRequested; }

void Application::SetPaused(bool paused) {
    // A repeated report of the same state stops here, so components hear of changes only.
    if (app().paused == paused) return;
    // An installed tap can refuse the change, which leaves the flag and the components untouched.
    // It is given the coming frame: with a count of 120, that is 121.
    if (SessionTap* tap = SessionTap::Installed(); tap && !tap->TakePause(Time::FrameCount() + 1, paused)) return;
    // Stored before sending, so a component that asks IsPaused in its callback gets the new state.
    app().paused = paused;
    World::Get().SendApplicationPause(paused);
}

bool Application::IsPaused() { return app().paused; }

bool Application::OpenURL(const std::string& url) {
    const UrlHandler& handler = urlHandler();
    // Calling an empty std::function would throw, so it is tested first.
    return handler && handler(url);
}

void Application::SetUrlHandler(UrlHandler handler) { urlHandler() = std::move(handler); }
bool Application::HasUrlHandler() { return static_cast<bool>(urlHandler()); }

}  // namespace engine
