// The haptic stand-ins, chosen by the platform the game runs as: what the vibration hook gives on each,
// what the iOS call and the Android bridge do off their platforms, and what a headless run records.
#include <gtest/gtest.h>

#include <vector>

#include "core/GDAnts.h"
#include "director/GameDirector.h"
#include "engine/Device.h"
#include "engine/Haptics.h"
#include "platform/DesktopHaptics.h"
#include "platform/IOSNative.h"
#include "platform/VibrationForAndroid.h"
#include "support/WorldFixture.h"

namespace {

using engine::Haptics;
using engine::Platform;

// The device profile and the game data outlive a test, so both are put back to their defaults
// around each one. The pulse record is not reset here, so the tests compare Haptics::PulseCount
// with a value read beforehand.
class HapticsTest : public tw::test::WorldFixture {
protected:
    HapticsTest() { GDAnts::SetData(GDContainer{}); }
    ~HapticsTest() override {
        engine::Device::SetProfile({});
        GDAnts::SetData(GDContainer{});
    }
    // Starts from a default profile and sets the platform alone, so any other profile field set
    // earlier falls back to its default.
    static void RunAs(Platform platform) {
        engine::DeviceProfile profile;
        profile.platform = platform;
        engine::Device::SetProfile(profile);
    }
};

TEST_F(HapticsTest, TheVibrationHookGivesALightTapOnIOSAndADesktopAndNothingOnAndroid) {
    struct Case {
        Platform platform;
        bool vibration;
        // How far the call must raise Haptics::PulseCount: 1 on iOS and the desktop with vibration
        // on, 0 on Android even then.
        long long pulses;
    };
    for (const Case c :
         {Case{Platform::IOS, true, 1}, Case{Platform::Desktop, true, 1}, Case{Platform::Android, true, 0},
          Case{Platform::IOS, false, 0}, Case{Platform::Desktop, false, 0}}) {
        SCOPED_TRACE(engine::Device::PlatformName(c.platform) + std::string(c.vibration ? " on" : " off"));
        RunAs(c.platform);
        GDAnts::Data().Vibration = c.vibration;
        const long long before = Haptics::PulseCount();
        GameDirector::RunVibration();
        // Has to stop the test on a mismatch: without a new pulse, back() below would read an
        // older one or an empty record.
        ASSERT_EQ(Haptics::PulseCount(), before + c.pulses);
        if (c.pulses) {
            EXPECT_FLOAT_EQ(Haptics::Recent().back().strength, 0.3f);
            EXPECT_DOUBLE_EQ(Haptics::Recent().back().seconds, 0.03);
        }
    }
}

TEST_F(HapticsTest, EachCallActsOnlyOnItsOwnPlatform) {
    struct Case {
        Platform platform;
        long long iosPulses, desktopPulses, androidPulses;
        bool hasVibrator;
    };
    for (const Case c : {Case{Platform::IOS, 1, 0, 0, false}, Case{Platform::Android, 0, 0, 1, true},
                         Case{Platform::Desktop, 0, 1, 0, false}}) {
        SCOPED_TRACE(engine::Device::PlatformName(c.platform));
        RunAs(c.platform);
        long long before = Haptics::PulseCount();
        IOSNative::StartHapticFeedback(HapticFeedbackTypes::HEAVY);
        EXPECT_EQ(Haptics::PulseCount(), before + c.iosPulses);
        // Read again before each call, or one call's pulse would count for the next. On iOS the
        // first call adds 1, and the desktop call must then add 0 to the new value.
        before = Haptics::PulseCount();
        DesktopHaptics::StartHapticFeedback(HapticFeedbackTypes::MEDIUM);
        EXPECT_EQ(Haptics::PulseCount(), before + c.desktopPulses);
        before = Haptics::PulseCount();
        VibrationForAndroid::Vibrate(120);
        EXPECT_EQ(Haptics::PulseCount(), before + c.androidPulses);
        EXPECT_EQ(VibrationForAndroid::HasVibrator(), c.hasVibrator);
    }
}

TEST_F(HapticsTest, TheAndroidBridgeVibratesForItsLengthsAndItsPatternsOnSegments) {
    RunAs(Platform::Android);
    const long long before = Haptics::PulseCount();
    VibrationForAndroid::Vibrate();
    VibrationForAndroid::Vibrate(250);
    VibrationForAndroid::Vibrate({100, 200, 50, 300}, -1);  // off 100, on 200, off 50, on 300
    VibrationForAndroid::Vibrate({0, 100}, 5);              // a repeat beyond the pattern is refused
    // One pulse each from the first two calls, two from the pattern's on segments and none from
    // the refused pattern make 4. A mismatch stops the test, as end() - 4 below needs four
    // records.
    ASSERT_EQ(Haptics::PulseCount(), before + 4);
    const auto& recent = Haptics::Recent();
    std::vector<double> lengths;
    for (auto it = recent.end() - 4; it != recent.end(); ++it) lengths.push_back(it->seconds);
    // The bridge takes milliseconds and the record holds seconds: 250 gives 0.25, the segments 200
    // and 300 give 0.2 and 0.3. The call without a length lasts 0.4.
    EXPECT_EQ(lengths, (std::vector<double>{0.4, 0.25, 0.2, 0.3}));
    const long long cancels = Haptics::CancelCount();
    VibrationForAndroid::Cancel();
    EXPECT_EQ(Haptics::CancelCount(), cancels + 1);
}

TEST_F(HapticsTest, ThePulsesGoToTheBackendsOutputAndTheRecordKeepsTheLatest) {
    RunAs(Platform::IOS);
    std::vector<float> felt;
    Haptics::SetOutput({[&felt](const engine::HapticPulse& p) { felt.push_back(p.strength); }, {}});
    IOSNative::StartHapticFeedback(HapticFeedbackTypes::LIGHT);
    IOSNative::StartHapticFeedback(HapticFeedbackTypes::MEDIUM);
    IOSNative::StartHapticFeedback(HapticFeedbackTypes::HEAVY);
    // Detached before the loop below, so felt keeps just the three strengths, and before felt goes
    // out of scope, as the callback holds a reference to it.
    Haptics::SetOutput({});
    EXPECT_EQ(felt, (std::vector<float>{0.3f, 0.6f, 1.0f}));
    // These pulses alone are 5 more than the record holds, so its size must stop at kRecorded.
    for (std::size_t i = 0; i < Haptics::kRecorded + 5; ++i) IOSNative::StartHapticFeedback(HapticFeedbackTypes::LIGHT);
    EXPECT_EQ(Haptics::Recent().size(), Haptics::kRecorded);
}

}  // namespace
