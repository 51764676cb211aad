#pragma once
// Points the interface's banner follower (the bounds controller) at the SDK facade's current ad unit.
namespace content {

void FollowAdsBanner();

}  // namespace content
