#pragma once
// The application's life as the game sees it: quit requests and the pause state. Backends turn window
// focus, minimising and closing into these; the world delivers them to components. Opening an address
// goes through the backend's handler.
#include <functional>
#include <string>

namespace engine {

class Application {
public:
    // The application's names, given by main() before a window opens or the data folder is used: the
    // window title and the data folder's name. Until then "Application" and "application".
    static void SetName(const std::string& title, const std::string& folderName);
    static const std::string& Title();
    static const std::string& FolderName();

    // Asks the run loop to end after the current frame through the normal quit path.
    static void Quit();
    static bool IsQuitRequested();

    // Called by a backend when the game goes to the background (true) or comes back (false).
    static void SetPaused(bool paused);
    static bool IsPaused();

    // Hands an address to the system's URL handler. The handler belongs to the backend (the window
    // backend installs the system's; a headless run has none) and outlives world resets. False when
    // there is no handler or it refused the address.
    using UrlHandler = std::function<bool(const std::string& url)>;
    static bool OpenURL(const std::string& url);
    static void SetUrlHandler(UrlHandler handler);
    static bool HasUrlHandler();
};

}  // namespace engine
