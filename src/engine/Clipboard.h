#pragma once
// The system clipboard's text. The window backend connects the desktop's clipboard; without one (headless
// runs, tests) the text is kept in memory for the life of the process, so copying and pasting still meet.
#include <functional>
#include <string>

namespace engine {

class Clipboard {
public:
    static std::string Text();
    static void SetText(const std::string& text);

    // Set by a backend with a clipboard of its own; none (the default) keeps the text in memory.
    struct Backend {
        std::function<std::string()> text;
        std::function<void(const std::string&)> setText;
    };
    static void SetBackend(Backend backend);
};

}  // namespace engine
