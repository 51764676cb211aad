#pragma once
// The kit's full-screen interstitial: the creative's video with its sound, a mute button once the video
// plays and a close button timeBeforeCloseBtn seconds of game time after that, the only way out. A tap
// anywhere else opens the click link. A video that never becomes ready still gets its close button,
// timeBeforeCloseBtn seconds after the interstitial opened.
#include <memory>

#include "crosspromo/AdsController.h"
#include "crosspromo/CPDisplayAsset.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Button;
class Text;
class VideoPlayer;
}  // namespace engine

class InterDisplayer : public AdsController {
public:
    // Over the game's windows, under the consent popup.
    static constexpr int kSortingOrder = 800;

    // Builds the interstitial canvas ("InterCanvas") at the scene's root, over the game.
    static InterDisplayer& Instantiate();

    // Scene settings and state.
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Button> muteButton;
    engine::Ref<engine::Text> muteLabel;  // may be absent
    engine::Ref<engine::VideoPlayer> videoPlayer;
    bool withEndCard = false;
    float timeBeforeCloseBtn = 5;
    bool checkForCloseBtn = false;
    bool soundEnabled = true;

    void Init(std::shared_ptr<const CPDisplayInterstitial> assetsInfos, bool endCard);
    void ManageSound();
    void CloseInter();

protected:
    void Update() override;

private:
    void SetAllButton();
    void showCloseBtn();
    engine::Routine toShowCloseBtn();
    engine::Routine toCloseWithoutVideo();

    bool _closeTimerStarted = false;
};
