/*
 * Switches the object off unless the current platform is listed; an empty list hides it
 * everywhere.
 */
#include "ui/DisableObjectByPlatform.h"

#include <algorithm>

#include "engine/GameObject.h"

void DisableObjectByPlatform::Awake() {
    const bool enabled =
        std::find(_toEnable.begin(), _toEnable.end(), engine::Device::CurrentPlatform()) != _toEnable.end();
    if (!enabled) gameObject().SetActive(false);
}
