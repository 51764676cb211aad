#include "crosspromo/NativeController.h"

#include "crosspromo/CPFileManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void NativeController::Init(std::shared_ptr<const CPDisplayNative> assetInfos) {
    if (!assetInfos) return;
    _shown = assetInfos;
    ChangeText(title, assetInfos->AppName);
    if (nativeImg) {
        // The image holds the only reference to its picture: the previous creative's texture is freed here.
        if (auto picture = CPFileManager::LoadImage(assetInfos->Path)) nativeImg->SetSprite(std::move(picture));
    }
    if (providedBtn) {
        RouteClicks(providedBtn->gameObject());
    } else if (nativeImg) {
        RouteClicks(nativeImg->gameObject());
    }
    assetInfos->TrackImpression();
}
