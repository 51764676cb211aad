/*
 * Keeps one device profile for the whole process and converts platforms to and from their text
 * names.
 */
#include "engine/Device.h"

#include "engine/Static.h"

namespace engine {
namespace {

DeviceProfile& current() {
    static Static<DeviceProfile> profile(StaticScope::Process, "Device");
    return *profile;
}

}  // namespace

const DeviceProfile& Device::Profile() { return current(); }
void Device::SetProfile(const DeviceProfile& profile) { current() = profile; }

const char* Device::PlatformName(Platform platform) {
    switch (platform) {
        case Platform::Android: return "android";
        case Platform::IOS: return "ios";
        case Platform::Desktop: return "desktop";
    }
    return "desktop";
}

bool Device::ParsePlatform(const std::string& text, Platform& out) {
    // Compares against PlatformName, so both directions share one spelling. The match is
    // case-sensitive, and out is left untouched when nothing matches.
    for (Platform p : {Platform::Android, Platform::IOS, Platform::Desktop}) {
        if (text == PlatformName(p)) {
            out = p;
            return true;
        }
    }
    return false;
}

}  // namespace engine
