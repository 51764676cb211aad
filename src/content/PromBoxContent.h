#pragma once
// The promo box's slot in the game area: a small framed GIF with a button over it. The box's hooks keep
// it switched off in this game, so the slot is hidden from the start.
namespace engine {
class GameObject;
}

namespace content {

void BuildPromBox(engine::GameObject& layer);

}  // namespace content
