#pragma once
// The art's families; each paints its pictures and appends them to the list.
#include <memory>
#include <vector>

#include "content/StageData.h"
#include "engine/ui/Sprite.h"

namespace content::art {

using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;

void PaintAnts(const std::vector<StageDataEntry>& stages, SpriteList& out);
void PaintSubjects(const std::vector<StageDataEntry>& stages, SpriteList& out);
void PaintBoxes(SpriteList& out);
void PaintFactory(SpriteList& out);
void PaintTrucks(SpriteList& out);
void PaintUi(SpriteList& out);

}  // namespace content::art
