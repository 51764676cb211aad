#pragma once
// The square of another game beside the reward windows: the cached creative, a video played looped and
// muted or a still image, with the game's title and call to action. A tap on it opens the click link.
// A file that is missing or does not decode leaves the square empty (the decoder logs the error).
#include <memory>

#include "crosspromo/AdsController.h"
#include "crosspromo/CPDisplayAsset.h"
#include "engine/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class VideoPlayer;
}  // namespace engine

class SquareController : public AdsController {
public:
    // Scene settings.
    engine::Ref<engine::VideoPlayer> videoPlayer;
    engine::Ref<engine::GameObject> notif;
    engine::Ref<engine::Text> callToActionTxt;
    engine::Ref<engine::Button> redirectionBtn;
    engine::Ref<engine::Text> videoTitle;
    engine::Ref<engine::Image> videoZone;  // shows the creative's picture

    void Init(std::shared_ptr<const CPDisplaySquare> assetInfos);
    void ScaleSquare(float factor);

private:
    void showCreative(const CPDisplaySquare& asset);
};
