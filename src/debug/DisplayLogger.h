#pragma once
// The on-screen log: while enabled it listens to the game's log and keeps the latest records; its
// "Console" window lists them in the colour of their type, with Clear and Collapse (repeated messages
// shown once). The window stays behind the other debug windows, so it never hides a console; it moves
// by its title bar, and ImGui keeps its scroll place.
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Math.h"

class DisplayLogger : public engine::Component {
public:
    enum class LogType { Error, Assert, Warning, Log, Exception };
    struct Log {
        std::string message;
        std::string stackTrace;
        LogType type = LogType::Log;
    };
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
    };

    // Older records make way past this many, so a long session cannot eat the memory.
    static constexpr std::size_t kMaxLogs = 3000;
    static constexpr float margin = 20;
    static constexpr int kWindowId = 123456;
    static engine::Color LogTypeColor(LogType type);

    // The records, oldest first.
    std::vector<Log> Logs() const;
    // Indexes into Logs() of the records the window lists: with collapse on, a record whose message
    // equals the one just before it is left out.
    std::vector<std::size_t> VisibleLogs() const;
    void Clear();

    bool Show() const { return show; }
    void ToggleShow() { show = !show; }
    void SetShow(bool value) { show = value; }
    bool Collapse() const { return collapse; }
    void SetCollapse(bool value) { collapse = value; }
    const Rect& WindowRect() const { return windowRect; }

    // The "<< LOG LOG LOG >>" button that toggles the window; the developer menu shows it.
    void DrawToggleButton();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnOverlay() override;

private:
    void append(engine::LogLevel level, const std::string& message);
    void drawWindow();

    // Log lines may come from worker threads.
    mutable std::mutex _lock;
    std::deque<Log> logs;
    bool show = false;
    bool collapse = false;
    Rect windowRect;
    engine::Subscription _listener;
};
