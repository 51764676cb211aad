#pragma once
// Every picture name the game asks the sprite library for, in one place, so that a scene asking for a
// picture nobody paints is easy to spot. The stages' pictures are named by their data entries.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "content/StageData.h"

namespace content::art {

// Boxes and the lift.
inline constexpr std::string_view kBox = "box";
inline constexpr std::string_view kBoxLid = "box_lid";
// The lift scrolls the strip and wraps it every 0.8 of its pixel height; the claws repeat to match.
inline constexpr std::string_view kClawsStrip = "claws_strip";
inline constexpr std::string_view kClawsStripBlur = "claws_strip_blur";
inline constexpr std::string_view kConveyor = "conveyor";
inline constexpr std::string_view kConveyorStripes = "conveyor_stripes";
// The factory and the road.
inline constexpr std::string_view kFactory = "factory";
inline constexpr std::string_view kRoad = "road";
inline constexpr std::string_view kTruck = "truck";
inline constexpr std::string_view kTruckSlot = "truck_slot";
// Interface.
inline constexpr std::string_view kCoin = "coin";
inline constexpr std::string_view kLock = "lock";
inline constexpr std::string_view kButtonLevelUp = "button_level_up";
inline constexpr std::string_view kButtonUpgrade = "button_upgrade";
inline constexpr std::string_view kButton = "button_rounded";
inline constexpr std::string_view kPanel = "panel_rounded";
inline constexpr std::string_view kCloud = "cloud";
inline constexpr std::string_view kTutorialHand = "tutorial_hand";
inline constexpr std::string_view kTouchRipple = "touch_ripple";
inline constexpr std::string_view kStar = "star";
// The frames of the cross-promotion square's picture: A leaves room for the title line, B takes it.
inline constexpr std::string_view kSquareMaskA = "Sprites/square/mask_square_video_A";
inline constexpr std::string_view kSquareMaskB = "Sprites/square/mask_square_video_B";
// The factory in each theme's look: the building, the slab at its foot and the frame of the load dock's
// counter. The first look's building is kFactory itself.
inline constexpr std::array<std::string_view, 5> kFactoryLooks{"classic", "meadow", "night", "desert", "frost"};
inline std::string FactoryPicture(std::string_view look) {
    return look == kFactoryLooks[0] ? std::string(kFactory) : std::string(kFactory) + "_" + std::string(look);
}
inline std::string FactoryBottomPicture(std::string_view look) { return "factory_bottom_" + std::string(look); }
inline std::string FactoryCounterFramePicture(std::string_view look) { return "factory_counter_" + std::string(look); }
// Prestige achievement icons "prestige_1" up to "prestige_9", one per prestige step.
inline constexpr int kPrestigeSteps = 9;
inline std::string PrestigeIcon(int step) { return "prestige_" + std::to_string(step); }

inline constexpr std::array kFixedNames{
    kBox,   kBoxLid,       kClawsStrip,  kClawsStripBlur, kConveyor,      kConveyorStripes, kFactory, kRoad,
    kTruck, kTruckSlot,    kCoin,        kLock,           kButtonLevelUp, kButtonUpgrade,   kButton,  kPanel,
    kCloud, kTutorialHand, kTouchRipple, kStar,           kSquareMaskA,   kSquareMaskB};

// The whole list: the fixed names, the prestige icons, then each stage's ant, subject variants and preview.
inline std::vector<std::string> SpriteNames() {
    std::vector<std::string> names(kFixedNames.begin(), kFixedNames.end());
    for (int step = 1; step <= kPrestigeSteps; ++step) names.push_back(PrestigeIcon(step));
    for (std::string_view look : kFactoryLooks) {
        if (look != kFactoryLooks[0]) names.push_back(FactoryPicture(look));
        names.push_back(FactoryBottomPicture(look));
        names.push_back(FactoryCounterFramePicture(look));
    }
    for (const StageDataEntry& entry : StageDataEntries()) {
        names.push_back(entry.AntPicture);
        names.insert(names.end(), entry.SubjectVariants.begin(), entry.SubjectVariants.end());
        names.push_back(entry.SubjectPreview);
    }
    return names;
}

}  // namespace content::art
