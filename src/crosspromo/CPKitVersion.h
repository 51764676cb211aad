#pragma once
// The kit's version: a campaign or an ad whose "version_min" is above it is not for this kit.
inline constexpr int CPKitVersion = 2;
