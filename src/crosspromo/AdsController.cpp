#include "crosspromo/AdsController.h"

#include "crosspromo/CPFileManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/video/AudioSource.h"
#include "engine/video/VideoPlayer.h"

void AdsController::ChangeText(const engine::Ref<engine::Text>& text, const std::string& content) {
    if (text) text->SetText(content);
}

std::pair<engine::AudioSource*, engine::Image*> AdsController::RetrieveSources(engine::VideoPlayer& videoPlayer) {
    engine::GameObject& object = videoPlayer.gameObject();
    auto* source = object.GetComponent<engine::AudioSource>();
    if (!source) source = object.AddComponent<engine::AudioSource>();
    auto* image = object.GetComponent<engine::Image>();
    if (!image) image = object.AddComponent<engine::Image>();
    return {source, image};
}

void AdsController::AssignAudio(engine::VideoPlayer& videoPlayer, engine::AudioSource& source, bool withSound) {
    videoPlayer.EnableAudioTrack(0, withSound);
    videoPlayer.SetTargetAudioSource(0, &source);
}

engine::Routine AdsController::ReadVideo(engine::VideoPlayer* player, std::string path, bool withSound,
                                         std::function<void()> actionForInter) {
    engine::Ref<engine::VideoPlayer> videoPlayer(player);
    if (!videoPlayer || !CPFileManager::CheckFile(path)) co_return;
    const auto [foundSource, foundImage] = RetrieveSources(*videoPlayer);
    engine::Ref<engine::AudioSource> source(foundSource);
    engine::Ref<engine::Image> image(foundImage);
    AssignAudio(*videoPlayer, *source, withSound);
    videoPlayer->SetUrl(path);
    videoPlayer->Prepare();
    // A named awaitable: GCC 12 destroys a temporary awaitable twice when it holds a lambda's copies.
    engine::WaitWhile preparing(
        [videoPlayer] { return videoPlayer && !videoPlayer->IsPrepared() && !videoPlayer->HasFailed(); });
    co_await preparing;
    // A file that does not play has said why in the log; the view stays empty.
    if (!videoPlayer || !videoPlayer->IsPrepared()) co_return;
    if (actionForInter) actionForInter();
    if (image) {
        image->SetSprite(videoPlayer->Texture());
        image->SetColor({1, 1, 1, 1});
    }
    videoPlayer->Play();
    if (withSound && source) source->Play();
}

void AdsController::RouteClicks(engine::GameObject& object) {
    auto* button = object.GetComponent<engine::Button>();
    if (!button) button = object.AddComponent<engine::Button>();
    button->OnClick().Clear();
    // The record is read at the tap, so a tap after the next Init opens the newer one.
    engine::Ref<AdsController> self(this);
    button->OnClick().Subscribe([self] {
        if (self && self->_shown) self->_shown->TrackClick();
    });
}
