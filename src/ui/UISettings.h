#pragma once
// The settings panel: slides in and out from the settings button and holds the vibration switch, whose
// state is the saved Vibration flag, the less-motion switch (kept in the settings), and the save code's
// copy and paste (SaveTransfer). The panel starts hidden with the switches showing the stored states.
#include <memory>

#include "core/GameDataManager.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/ui/Text.h"

class UISettings : public engine::Component {
public:
    // Scene wiring: the player on the panel, its slide-in clip (played backwards to slide out), and the
    // switch's two looks.
    engine::Ref<engine::Animation> _settingsContainer;
    std::shared_ptr<const engine::AnimationClip> _showSettings;
    engine::Ref<engine::GameObject> _vibrateIconOn;
    engine::Ref<engine::GameObject> _vibrateIconOff;
    // The window that asks before a pasted game replaces the one in play, its text, and its button that
    // takes the game (hidden when the code is refused).
    engine::Ref<engine::GameObject> _pasteWindow;
    engine::Ref<engine::Text> _pasteText;
    engine::Ref<engine::GameObject> _pasteTakeButton;
    engine::Ref<engine::GameObject> _lessMotionIconOn;
    engine::Ref<engine::GameObject> _lessMotionIconOff;

    // Opens the panel, or closes it; a click during the slide-out slides it out again from its end.
    void OnClickSettings();
    void OnClickVibrationButton();
    // The game in play to the clipboard as a save code.
    void OnClickCopySaveCode();
    // Reads a save code from the clipboard and opens the window with the level and money it holds, or
    // with why it is refused.
    void OnClickPasteSaveCode();
    // Takes in the pasted game and starts the scene again with it.
    void OnClickTakePastedGame();
    void OnClickCancelPaste();
    void OnClickLessMotionButton();

protected:
    void Awake() override;

private:
    void refreshIcons();
    GameDataManager::Parsed _pasted;
    engine::Routine toHideSettings(double seconds);
};
