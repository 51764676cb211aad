#pragma once
// The settings panel: slides in and out from the settings button and holds the vibration switch, whose
// state is the saved Vibration flag, and the less-motion switch, kept in the settings. The panel starts
// hidden with the switches showing the stored states.
#include <memory>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"

class UISettings : public engine::Component {
public:
    // Scene wiring: the player on the panel, its slide-in clip (played backwards to slide out), and the
    // switch's two looks.
    engine::Ref<engine::Animation> _settingsContainer;
    std::shared_ptr<const engine::AnimationClip> _showSettings;
    engine::Ref<engine::GameObject> _vibrateIconOn;
    engine::Ref<engine::GameObject> _vibrateIconOff;
    engine::Ref<engine::GameObject> _lessMotionIconOn;
    engine::Ref<engine::GameObject> _lessMotionIconOff;

    // Opens the panel, or closes it; a click during the slide-out slides it out again from its end.
    void OnClickSettings();
    void OnClickVibrationButton();
    void OnClickLessMotionButton();

protected:
    void Awake() override;

private:
    void refreshIcons();
    engine::Routine toHideSettings(double seconds);
};
