#pragma once
// The stars effect of the upgrade windows: hidden and shown again so that it plays from its start; not
// at all while the player asks for less motion.
#include "engine/GameObject.h"
#include "engine/Object.h"

void ReplayStars(const engine::Ref<engine::GameObject>& stars);
