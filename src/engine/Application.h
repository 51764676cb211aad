#pragma once
// The application's life as the game sees it: quit requests and the pause state. Backends turn window
// focus, minimising and closing into these; the world delivers them to components.
namespace engine {

class Application {
public:
    // Asks the run loop to end after the current frame through the normal quit path.
    static void Quit();
    static bool IsQuitRequested();

    // Called by a backend when the game goes to the background (true) or comes back (false).
    static void SetPaused(bool paused);
    static bool IsPaused();
};

}  // namespace engine
