#pragma once
// For the bot's parts that act at a game time: how many coming frames a fast-forward may pass first.

namespace autoplay {

// Whole frames of the target rate (the fast-forward's step) that end before the game clock reaches
// `gameTime`, with two to spare for the rounding of the clock's sums; 0 while the game stands still.
long long FramesBefore(double gameTime);

}  // namespace autoplay
