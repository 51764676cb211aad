#include "crosspromo/SquareController.h"

#include "crosspromo/CPFileManager.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/video/ImageFile.h"
#include "engine/video/VideoPlayer.h"

void SquareController::Init(std::shared_ptr<const CPDisplaySquare> assetInfos) {
    if (!videoPlayer || !assetInfos) return;
    _shown = assetInfos;
    const CPDisplaySquare& asset = *assetInfos;
    // The mask goes first: its texture stands on the picture only until the creative replaces it.
    ChangeSquareMask(asset.VideoTitle);
    showCreative(asset);
    ChangeText(title, asset.VideoTitle);
    ChangeText(callToActionTxt, asset.CallToAction);
    ChangeText(videoTitle, asset.AppName);
    RouteClicks(videoPlayer->gameObject());
    if (redirectionBtn) RouteClicks(redirectionBtn->gameObject());
    if (notif) notif->SetActive(asset.UrgentStamp);
    asset.TrackImpression();
}

void SquareController::showCreative(const CPDisplaySquare& asset) {
    // The previous creative has made way for the mask, so that a file that cannot be shown leaves the
    // square empty rather than showing another game under this one's name.
    StopRoutine("ReadVideo");
    videoPlayer->SetUrl({});
    if (!CPFileManager::CheckFile(asset.Path)) return;
    if (asset.Type == MediaType::media_image) {
        RetrieveSources(*videoPlayer).second->SetSprite(engine::ImageFile::Load(asset.Path));
        return;
    }
    // Square videos play muted, looped, on the game's clock.
    videoPlayer->SetLooping(true);
    videoPlayer->SetTimeUpdateMode(engine::VideoPlayer::TimeUpdateMode::GameTime);
    StartRoutine("ReadVideo", ReadVideo(videoPlayer.get(), asset.Path, false, {}));
}

void SquareController::ChangeSquareMask(const std::string& titleText) {
    const bool noTitle = titleText.empty();
    const auto mask =
        engine::SpriteLibrary::Find(std::string("Sprites/square/mask_square_video_") + (noTitle ? "B" : "A"));
    if (videoPlayer) RetrieveSources(*videoPlayer).second->SetSprite(mask);
    if (!videoZone) return;
    videoZone->SetSprite(mask);
    engine::RectTransform& frame = videoZone->transform();
    if (mask) frame.sizeDelta = {static_cast<float>(mask->width), static_cast<float>(mask->height)};
    frame.localPosition.x = 0;
    frame.localPosition.y = noTitle ? 30.0f : 0.0f;
}

void SquareController::ScaleSquare(float factor) { transform().localScale = {factor, factor, factor}; }
