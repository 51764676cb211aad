#pragma once
// The graphics driver's own start, done ahead on another thread. Most of a window's start on a machine
// that draws on the CPU (Mesa's llvmpipe, a virtual display) is the driver's: loading it and its compiler,
// and the compiler's one-time set-up at the first context and the first shader. A warm-up started before
// SDL's video does that work beside it, through EGL without a surface, so that the renderer's OpenGL
// context finds the driver loaded and its compiler ready. With Mesa, EGL and GLX load the same driver
// file; a machine without EGL, or with another vendor's, only loses the head start.
#include <condition_variable>
#include <mutex>
#include <thread>

namespace engine {

class DriverWarmup {
public:
    DriverWarmup();
    // Waits for the thread, which lets go of the driver once Release is called (here, if it was not).
    ~DriverWarmup();
    DriverWarmup(const DriverWarmup&) = delete;
    DriverWarmup& operator=(const DriverWarmup&) = delete;

    // Call once the renderer is made: the renderer holds the driver itself from then on, and the
    // warm-up's own display is given up on its thread.
    void Release();

    // Whether a renderer made now would be one of OpenGL's: SDL's choice, unless a driver is asked for.
    static bool Helps();

private:
    void run();

    std::mutex _mutex;
    std::condition_variable _released;
    bool _release = false;
    std::thread _thread;
};

}  // namespace engine
