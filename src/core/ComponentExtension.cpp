#include "core/ComponentExtension.h"

namespace {

engine::Routine toInvoke(engine::Component& component, std::function<void()> action, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (component.Enabled()) action();
}

engine::Routine toInvokeAtNextFrame(engine::Component& component, std::function<void()> action) {
    co_await engine::NextFrame();
    if (component.Enabled()) action();
}

}  // namespace

void ComponentExtension::Invoke(engine::Component& component, std::function<void()> action, float seconds) {
    component.StartRoutine("Invoke", toInvoke(component, std::move(action), seconds));
}

void ComponentExtension::InvokeAtNextFrame(engine::Component& component, std::function<void()> action) {
    component.StartRoutine("InvokeAtNextFrame", toInvokeAtNextFrame(component, std::move(action)));
}
