/*
 * Runs an open interstitial from Init until CloseInter destroys its canvas object. Init starts the
 * video and a fallback timer side by side. Once the video is ready, SetAllButton shows the mute
 * button and raises a flag, which the next Update turns into the close timer.
 */
#include "crosspromo/InterDisplayer.h"

#include "crosspromo/CPLog.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"

namespace {

// The caption names what a tap will do, not the current state: while the sound is on it reads
// "Sound off".
const char* muteText(bool soundEnabled) { return soundEnabled ? "Sound off" : "Sound on"; }

}  // namespace

void InterDisplayer::Init(std::shared_ptr<const CPDisplayInterstitial> assetsInfos, bool endCard) {
    if (!assetsInfos) return;
    withEndCard = endCard;
    _shown = assetsInfos;
    if (videoPlayer) {
        // An interstitial stays until it is closed: its video plays on.
        videoPlayer->SetLooping(true);
        videoPlayer->SetTimeUpdateMode(engine::VideoPlayer::TimeUpdateMode::GameTime);
        StartRoutine("ReadVideo", ReadVideo(videoPlayer.get(), assetsInfos->Path, true, [this] { SetAllButton(); }));
    }
    StartRoutine("toCloseWithoutVideo", toCloseWithoutVideo());
    RouteClicks(gameObject());
    assetsInfos->TrackImpression();
}

void InterDisplayer::SetAllButton() {
    checkForCloseBtn = true;
    if (!muteButton) return;
    muteButton->gameObject().SetActive(true);
    ChangeText(muteLabel, muteText(soundEnabled));
    muteButton->OnClick().Clear();
    engine::Ref<InterDisplayer> self(this);
    muteButton->OnClick().Subscribe([self] {
        if (self) self->ManageSound();
    });
}

void InterDisplayer::Update() {
    if (!checkForCloseBtn) return;
    checkForCloseBtn = false;
    _closeTimerStarted = true;
    StartRoutine("toShowCloseBtn", toShowCloseBtn());
}

engine::Routine InterDisplayer::toShowCloseBtn() {
    co_await engine::WaitForSeconds(timeBeforeCloseBtn);
    showCloseBtn();
}

// The player must never be held by a creative that does not play: the close button comes anyway.
engine::Routine InterDisplayer::toCloseWithoutVideo() {
    co_await engine::WaitForSeconds(timeBeforeCloseBtn);
    // Either flag means the video did get ready and the other timer decides. With 5 seconds, a
    // video ready after 4 gets its close button after about 9, not after 5.
    if (!_closeTimerStarted && !checkForCloseBtn) showCloseBtn();
}

void InterDisplayer::showCloseBtn() {
    CPLog::Log("Showing CloseBtn", CPLog::LogLevel::INFO);
    if (!closeBtn) return;
    closeBtn->gameObject().SetActive(true);
    closeBtn->OnClick().Clear();
    engine::Ref<InterDisplayer> self(this);
    closeBtn->OnClick().Subscribe([self] {
        if (self) self->CloseInter();
    });
}

void InterDisplayer::ManageSound() {
    // soundEnabled still holds the state before the tap here, so true means mute now. It must be
    // flipped after this call and before the caption is chosen.
    if (videoPlayer) videoPlayer->SetAudioTrackMute(0, soundEnabled);
    CPLog::Log(std::string("Inter Sound ") + (soundEnabled ? "disabled" : "enabled"), CPLog::LogLevel::INFO);
    soundEnabled = !soundEnabled;
    ChangeText(muteLabel, muteText(soundEnabled));
}

void InterDisplayer::CloseInter() { engine::World::Destroy(&gameObject()); }
