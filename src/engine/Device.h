#pragma once
// What the game may ask about the device it runs on. Set from the command line or left at the defaults;
// tests set it to run the game as each platform.
#include <string>

namespace engine {

enum class Platform { Android, IOS, Desktop };

struct DeviceProfile {
    Platform platform = Platform::Desktop;
    int screenWidth = 1080;  // pixels
    int screenHeight = 1920;
    float dpi = 420.0f;
    std::string regionCode = "US";
    std::string deviceId = "00000000-0000-0000-0000-000000000000";
};

class Device {
public:
    static const DeviceProfile& Profile();
    static void SetProfile(const DeviceProfile& profile);
    static Platform CurrentPlatform() { return Profile().platform; }
    static bool IsAndroid() { return Profile().platform == Platform::Android; }
    static bool IsIOS() { return Profile().platform == Platform::IOS; }

    static const char* PlatformName(Platform platform);
    // "android", "ios" or "desktop"; false for anything else.
    static bool ParsePlatform(const std::string& text, Platform& out);
};

}  // namespace engine
