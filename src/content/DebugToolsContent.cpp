/*
 * Builds the testers' tools under one DebugTools object, and nothing at all when they are switched
 * off. Each tool sits on its own child object. The console and the log are made before the
 * developer menu, which is then handed pointers to them and to the other tools it works with.
 */
#include "content/DebugToolsContent.h"

#include "debug/ConsoleManager.h"
#include "debug/ConsoleOrderSubjects.h"
#include "debug/DebugReloadSceneButton.h"
#include "debug/DebugTimeScael.h"
#include "debug/DebugTools.h"
#include "debug/DeveloperMenu.h"
#include "debug/DisplayLogger.h"
#include "debug/FPSDisplay.h"
#include "debug/MyConsole.h"
#include "debug/ServicesWindow.h"

namespace content {

void BuildDebugTools(engine::GameObject& parent) {
    // With the tools off no DeveloperMenu exists, so BuildGameScene tests its search for one
    // before it links the menu to the adverts.
    if (!DebugTools::Enabled()) return;
    using engine::GameObject;
    auto* root = GameObject::Create("DebugTools", &parent);
    // The log listens from its start, before the other tools and the rest of the scene.
    auto* logger = GameObject::Create("DisplayLogger", root)->AddComponent<DisplayLogger>();
    auto* console = GameObject::Create("ConsoleManager", root)->AddComponent<ConsoleManager>();
    console->_rootListSubjects = GameObject::Create("ListSubjects", root)->AddComponent<ConsoleOrderSubjects>();
    // One link stays open here: BuildGameScene sets _standOn later, once the adverts layer exists.
    auto* menu = GameObject::Create("DeveloperMenu", root)->AddComponent<DeveloperMenu>();
    menu->_console = console;
    menu->_smallConsole = GameObject::Create("MyConsole", root)->AddComponent<MyConsole>();
    menu->_logger = logger;
    menu->_frameTime = GameObject::Create("FPSDisplay", root)->AddComponent<FPSDisplay>();
    menu->_timeScale = GameObject::Create("DebugTimeScael", root)->AddComponent<DebugTimeScael>();
    GameObject::Create("DebugReloadSceneButton", root)->AddComponent<DebugReloadSceneButton>();
    GameObject::Create("ServicesWindow", root)->AddComponent<ServicesWindow>();
}

}  // namespace content
