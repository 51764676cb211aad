#include "crosspromo/SquareController.h"

#include "crosspromo/CPFileManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/video/ImageFile.h"
#include "engine/video/VideoPlayer.h"

void SquareController::Init(std::shared_ptr<const CPDisplaySquare> assetInfos) {
    if (!videoPlayer || !assetInfos) return;
    _shown = std::move(assetInfos);
    const CPDisplaySquare& asset = *_shown;
    showCreative(asset);
    ChangeText(title, asset.VideoTitle);
    ChangeText(callToActionTxt, asset.CallToAction);
    ChangeText(videoTitle, asset.AppName);

    // The record is kept by the controller, so a tap after the next Init opens the newer one.
    auto click = [this] {
        if (_shown) _shown->TrackClick();
    };
    engine::GameObject& playerObject = videoPlayer->gameObject();
    auto* button = playerObject.GetComponent<engine::Button>();
    if (!button) button = playerObject.AddComponent<engine::Button>();
    button->OnClick().Clear();
    button->OnClick().Subscribe(click);
    if (redirectionBtn) {
        redirectionBtn->OnClick().Clear();
        redirectionBtn->OnClick().Subscribe(click);
    }
    if (notif) notif->SetActive(asset.UrgentStamp);
    asset.TrackImpression();
}

void SquareController::showCreative(const CPDisplaySquare& asset) {
    engine::VideoPlayer& player = *videoPlayer;
    if (videoZone) videoZone->SetSprite(std::shared_ptr<const engine::Sprite>{});
    player.SetUrl({});
    if (!CPFileManager::CheckFile(asset.Path)) return;
    if (asset.Type == MediaType::media_image) {
        if (videoZone) videoZone->SetSprite(engine::ImageFile::Load(asset.Path));
        return;
    }
    // Square videos play muted (the player has no sound), looped, on the game's clock.
    player.SetLooping(true);
    player.SetTimeUpdateMode(engine::VideoPlayer::TimeUpdateMode::GameTime);
    player.SetUrl(asset.Path);
    player.Play();
    if (videoZone) videoZone->SetSprite(player.Texture());
}

void SquareController::ScaleSquare(float factor) { transform().localScale = {factor, factor, factor}; }

void SquareController::ChangeText(const engine::Ref<engine::Text>& text, const std::string& content) {
    if (text) text->SetText(content);
}
