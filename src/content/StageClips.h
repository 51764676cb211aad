#pragma once
// Lengths of the stage side's animation clips, in seconds. Game logic waits on some of them (a throw
// lasts as long as the longer of the subject's throw and the ant's jump; a price label stays up for its
// clip), so they live here together.
namespace content::clips {

constexpr float kAntWalk = 0.5f;            // one step cycle of a walking ant (loops)
constexpr float kAntJump = 0.3f;            // the ant hops as it throws
constexpr float kAntStop = 0.25f;           // the ant nods when it stops in or leaves the queue
constexpr float kThrowSubject = 0.4f;       // the subject flies from the ant into the box
constexpr float kSubjectPrice = 0.8f;       // a subject's price label rises and fades
constexpr float kSubjectPriceRise = 70.0f;  // by this many units

}  // namespace content::clips
