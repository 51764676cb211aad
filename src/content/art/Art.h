#pragma once
// The game's pictures, painted at start-up into the sprite library under the names of SpriteNames.h.
// Call before any scene is built: images look their sprite up by name when they are made.

namespace content {

// Paints once per process (the pictures never change) and registers them again on every later call, so
// that a cleared library is filled cheaply.
void RegisterArt();

// A run without a window never draws: its pictures keep their names and sizes, all the game reads of them,
// and get no pixels. Call before the first RegisterArt, which paints with the choice of that moment.
void SkipPixels();

// Starts the painting on other threads and returns at once, so that a window can open meanwhile;
// RegisterArt waits for it. Optional.
void StartPaintingArt();

}  // namespace content
