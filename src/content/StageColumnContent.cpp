#include "content/StageColumnContent.h"

#include "core/GameDirector.h"
#include "stages/StageManager.h"
#include "stages/TimeScaleManager.h"

namespace content {

void BuildStageColumn(engine::GameObject& canvas, GameDirector& director) {
    using engine::GameObject;
    director._stageManager = GameObject::Create("StageManager", &canvas)->AddComponent<StageManager>();
    director._timeScaleManager = GameObject::Create("TimeScaleManager", &canvas)->AddComponent<TimeScaleManager>();
}

}  // namespace content
