#pragma once
// The controller shared by every reward window: a normal choice at once, or a rewarded video for more.
// Its data component decides the texts and the grants. While the window is visible, every change of the
// rewarded video's readiness rebuilds the texts and switches between the with-video and the
// without-video layout. The rewarded grant is paid only from the ads policy's once-rewarded callback,
// so a video closed early pays nothing; the window closes as soon as the video is requested.
//
// The bonus buttons may also click a hidden window directly (the forced path): the grant happens
// without the window, and the window then closes nothing, as only a window that is shown is its own to
// close.
#include <functional>

#include "bonuses/UIRewardWindowData.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/WindowId.h"

class UIRewardWindow : public engine::Component {
public:
    // Scene wiring.
    engine::Ref<engine::Text> _priceWithoutAds_1;
    engine::Ref<engine::Text> _priceWithoutAds_2;
    engine::Ref<engine::Text> _priceWithAds;
    engine::Ref<engine::Button> _withoutAds_1;  // in the group shown while a video is ready
    engine::Ref<engine::Button> _withoutAds_2;  // in the group shown while none is
    engine::Ref<engine::Button> _withAds;
    engine::Ref<engine::GameObject> _rootWithoutAds;
    engine::Ref<engine::GameObject> _rootWithAds;
    engine::Ref<UIRewardWindowData> _data;
    WindowId _windowId = WindowId::None;  // the id the window system shows this window under

    void OnClickNormal();
    void OnClickRewarded();

    UIRewardWindowData* Data() const { return _data.get(); }

protected:
    void OnEnable() override;

private:
    void tryInit();
    void updateInfo();
    void closeIfShown();

    std::function<void()> _onClickNormal;
    std::function<void()> _onClickRewarded;
    bool _initialized = false;
};
