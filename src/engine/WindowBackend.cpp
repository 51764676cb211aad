/*
 * Creates the window backend through a factory function looked up by name in the plugin.
 */
#include "engine/WindowBackend.h"

#include <cstdlib>

#include "engine/Plugin.h"

namespace engine {

std::unique_ptr<WindowBackend> WindowBackend::Load(std::string& error) {
    using Make = WindowBackend* (*)();
    // The plugin's function must match Make, and the caller owns what it returns.
    auto* make = reinterpret_cast<Make>(Plugin::Entry("tunnelworks-window.so", "TunnelWorksWindowBackend", error));
    return std::unique_ptr<WindowBackend>(make ? make() : nullptr);
}

bool WindowBackend::DisplayNamed() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

}  // namespace engine
