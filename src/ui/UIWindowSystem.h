#pragma once
// Shows the game's modal windows one at a time from a request queue. This first version keeps the
// queue and raises the show and hide events; the windows themselves join it with the interface.
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "ui/WindowId.h"

class UIWindowSystem : public engine::Component {
public:
    engine::Event<WindowId> OnShowWindow;
    engine::Event<WindowId> OnHideWindow;

    // Queues a window; a window already queued or shown is not queued again.
    void RequestToShowWindow(WindowId id);
    // Closes the shown window and shows the next queued one.
    void RequestToHideCurrentWindow();
    WindowId CurrentWindow() const { return _buffer.empty() ? WindowId::None : _buffer.front(); }
    const std::vector<WindowId>& Queue() const { return _buffer; }

private:
    std::vector<WindowId> _buffer;
};
