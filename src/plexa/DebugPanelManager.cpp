/*
 * Keeps one process-wide flag, hidden at first, behind both the instance methods and the static
 * ones, so that every caller sees and changes the same state.
 */
#include "plexa/DebugPanelManager.h"

#include "engine/Static.h"

namespace Plexa {
namespace {

bool& visible() {
    static engine::Static<bool> shown(engine::StaticScope::Process, "DebugPanelManager", false);
    return *shown;
}

}  // namespace

void DebugPanelManager::OpenDebugPanel() { visible() = !visible(); }
void DebugPanelManager::ShowBugReport() { visible() = true; }
bool DebugPanelManager::IsVisible() { return visible(); }
void DebugPanelManager::SetVisible(bool shown) { visible() = shown; }

}  // namespace Plexa
