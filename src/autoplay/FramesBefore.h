#pragma once
// For the bot's parts that act at a game or a real time: how many coming frames a fast-forward may
// pass first.

namespace autoplay {

// Whole frames of the target rate (the fast-forward's step) that end before the game clock reaches
// `gameTime`, with two to spare for the rounding of the clock's sums; 0 while the game stands still.
long long FramesBefore(double gameTime);
// The same before the real-time clock reaches `realTime`, which runs on behind an advert.
long long FramesBeforeRealtime(double realTime);

}  // namespace autoplay
