/*
 * Routes clipboard text to the backend's functions, or to a string in memory where a function is
 * not set.
 */
#include "engine/Clipboard.h"

#include "engine/Static.h"

namespace engine {
namespace {

struct State {
    Clipboard::Backend backend;
    std::string text;
};

// Like the desktop's clipboard, it outlives worlds and scenes.
State& state() {
    static Static<State> s(StaticScope::Process, "Clipboard");
    return *s;
}

}  // namespace

std::string Clipboard::Text() { return state().backend.text ? state().backend.text() : state().text; }

void Clipboard::SetText(const std::string& text) {
    // Reading and writing are chosen separately, so a backend should set both functions; otherwise
    // copied text and pasted text come from different places.
    if (state().backend.setText) {
        state().backend.setText(text);
    } else {
        state().text = text;
    }
}

void Clipboard::SetBackend(Backend backend) { state().backend = std::move(backend); }

}  // namespace engine
