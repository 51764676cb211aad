// The entry point of tunnelworks-window.so, which the binary opens only to show a window
// (WindowBackend::Load). The plugin's engine calls reach the binary's own engine: it has one world.
#include "engine/sdl/SdlBackend.h"

extern "C" engine::WindowBackend* TunnelWorksWindowBackend() { return new engine::SdlBackend(); }
