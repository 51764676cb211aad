#pragma once
// The square of another game beside the reward windows: the cached creative, a video played looped and
// muted or a still image, with the game's title and call to action. A tap on it opens the click link.
// A file that is missing or does not decode leaves the square empty (the decoder logs the error).
#include <memory>
#include <string>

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
    // The frame the picture sits in (the player's object is inside it and follows it).
    engine::Ref<engine::Image> videoZone;

    void Init(std::shared_ptr<const CPDisplaySquare> assetInfos);
    void ScaleSquare(float factor);
    // Without a title line the frame takes its place: variant "B", taller and 30 units up; else "A".
    void ChangeSquareMask(const std::string& titleText);

private:
    void showCreative(const CPDisplaySquare& asset);
};
