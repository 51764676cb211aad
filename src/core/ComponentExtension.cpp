#include "core/ComponentExtension.h"

#include <cstdint>

namespace {

// Switching the component off at any moment of the wait cancels the call, even if it is back on when
// the call is due.
bool stayedEnabled(const engine::Component& component, std::uint64_t timesDisabledAtStart) {
    return component.Enabled() && component.TimesDisabled() == timesDisabledAtStart;
}

engine::Routine toInvoke(engine::Component& component, std::function<void()> action, float seconds) {
    const std::uint64_t timesDisabled = component.TimesDisabled();
    co_await engine::WaitForSeconds(seconds);
    if (stayedEnabled(component, timesDisabled)) action();
}

engine::Routine toInvokeAtNextFrame(engine::Component& component, std::function<void()> action) {
    const std::uint64_t timesDisabled = component.TimesDisabled();
    co_await engine::NextFrame();
    if (stayedEnabled(component, timesDisabled)) action();
}

}  // namespace

void ComponentExtension::Invoke(engine::Component& component, std::function<void()> action, float seconds) {
    component.StartRoutine("Invoke", toInvoke(component, std::move(action), seconds));
}

void ComponentExtension::InvokeAtNextFrame(engine::Component& component, std::function<void()> action) {
    component.StartRoutine("InvokeAtNextFrame", toInvokeAtNextFrame(component, std::move(action)));
}
