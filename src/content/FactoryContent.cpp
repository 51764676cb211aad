#include "content/FactoryContent.h"

#include "core/GameDirector.h"
#include "factory/FactoryManager.h"

namespace content {

void BuildFactoryArea(engine::GameObject& canvas, GameDirector& director) {
    using engine::GameObject;
    director._factoryManager = GameObject::Create("FactoryManager", &canvas)->AddComponent<FactoryManager>();
}

}  // namespace content
