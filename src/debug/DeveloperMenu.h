#pragma once
// How testers reach the tools: a small DEV button in the bottom right corner opens a menu that opens the
// consoles and switches the log window, the frame-time read-out and the time-scale slider on and off,
// and starts and stops session recordings.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class ConsoleManager;
class MyConsole;
class DisplayLogger;
class FPSDisplay;
class DebugTimeScael;

class DeveloperMenu : public engine::Component {
public:
    static constexpr const char* kButtonCaption = "DEV";
    static constexpr const char* kWindowTitle = "Developer tools";
    static constexpr const char* kStartRecording = "Record a replay";
    static constexpr const char* kStopRecording = "Stop recording";

    // Scene wiring.
    engine::Ref<ConsoleManager> _console;
    engine::Ref<MyConsole> _smallConsole;
    engine::Ref<DisplayLogger> _logger;
    engine::Ref<FPSDisplay> _frameTime;
    engine::Ref<DebugTimeScael> _timeScale;
    // Something of the game that shares the bottom right corner (the test-ads switch): the DEV button
    // stands on top of it instead of over it.
    engine::Ref<engine::GameObject> _standOn;

    void ToggleMenu() { _menu = !_menu; }
    bool IsMenuOpen() const { return _menu; }
    void ToggleConsole();
    void ToggleSmallConsole();
    void ToggleLog();
    void ToggleFrameTime();
    void ToggleTimeScale();
    void ReloadScene();
    // Starts a recording (the game saves and starts again from its save, recording from its first frame)
    // or stops the one being made; only where the program offers recordings.
    void ToggleRecording();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnOverlay() override;

private:
    void drawMenu();
    float cornerBottom(float screenHeight) const;

    bool _menu = false;
};
