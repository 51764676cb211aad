/*
 * Stores the preference before raising Changed, so listeners that call On already read the new
 * value.
 */
#include "ui/LessMotion.h"

#include "engine/Settings.h"

bool LessMotion::On() { return engine::Settings::GetInt(SettingKey, 0) == 1; }

void LessMotion::Set(bool on) {
    engine::Settings::SetInt(SettingKey, on ? 1 : 0);
    Changed().Invoke();
}

engine::Event<>& LessMotion::Changed() {
    static engine::Event<> changed;
    return changed;
}
