#include "engine/Application.h"

#include "engine/Statics.h"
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

}  // namespace

void Application::Quit() { app().quitRequested = true; }
bool Application::IsQuitRequested() { return app().quitRequested; }

void Application::SetPaused(bool paused) {
    if (app().paused == paused) return;
    app().paused = paused;
    World::Get().SendApplicationPause(paused);
}

bool Application::IsPaused() { return app().paused; }

}  // namespace engine
