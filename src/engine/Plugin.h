#pragma once
// The game's own shared libraries beside the binary: the window backend and the video decoder, with the
// large libraries they link (SDL, FFmpeg). A run that never opens a window or a video never maps them.
#include <string>

namespace engine {

class Plugin {
public:
    // The entry point `symbol` of the library `file`, loaded on first use and kept for the process's
    // life. It is looked for beside the running executable, then in the build folder it was built in (the
    // test programs run from a folder below it). Null, with the reason in `error`, when it is missing or
    // does not load.
    static void* Entry(const std::string& file, const char* symbol, std::string& error);
};

}  // namespace engine
