#pragma once
// Lengths of the factory side's animation clips, in seconds. Game logic waits on these lengths (a box
// opens and closes with them, a truck's drive takes the drive clip over its speed), so they live here
// together rather than scattered through the scene builders.
namespace content::clips {

constexpr float kOpenTop = 0.3f;        // a box's lid opens
constexpr float kBoxShow = 0.35f;       // a box pops into view
constexpr float kBoxClose = 0.3f;       // a box closes
constexpr float kShiftRight = 0.4f;     // a box slides onto the lift
constexpr float kBoxPush = 1.2f;        // a box is pushed from the factory into the truck
constexpr float kAutoToFactory = 2.0f;  // the truck drives up to the factory
constexpr float kTouchAuto = 0.25f;     // tap feedback on the truck
constexpr float kConveyor = 1.0f;       // one loop of the belt's stripes
constexpr float kPushPrice = 1.0f;      // a box price label rises and fades

}  // namespace content::clips
