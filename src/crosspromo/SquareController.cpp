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
    _shown = assetInfos;
    const CPDisplaySquare& asset = *assetInfos;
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
    // The previous creative goes first, so that a file that cannot be shown leaves the square empty
    // rather than showing another game under this one's name.
    StopRoutine("ReadVideo");
    if (videoZone) videoZone->SetSprite(std::shared_ptr<const engine::Sprite>{});
    videoPlayer->SetUrl({});
    if (!CPFileManager::CheckFile(asset.Path)) return;
    if (asset.Type == MediaType::media_image) {
        if (videoZone) videoZone->SetSprite(engine::ImageFile::Load(asset.Path));
        return;
    }
    // Square videos play muted, looped, on the game's clock.
    videoPlayer->SetLooping(true);
    videoPlayer->SetTimeUpdateMode(engine::VideoPlayer::TimeUpdateMode::GameTime);
    StartRoutine("ReadVideo", ReadVideo(videoPlayer.get(), asset.Path, false, {}));
}

void SquareController::ScaleSquare(float factor) { transform().localScale = {factor, factor, factor}; }
