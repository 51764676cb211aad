#pragma once
// What the creative views share: the title text, the video playback of a cached creative (picture on
// the player's image, sound through the player's audio source) and taps routed to the record's click
// tracking.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "crosspromo/CPDisplayAsset.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class AudioSource;
class GameObject;
class Image;
class Text;
class VideoPlayer;
}  // namespace engine

class AdsController : public engine::Component {
public:
    engine::Ref<engine::Text> title;  // scene setting

protected:
    AdsController() = default;

    static void ChangeText(const engine::Ref<engine::Text>& text, const std::string& content);
    // The audio source and the image on the player's object, each added when missing.
    static std::pair<engine::AudioSource*, engine::Image*> RetrieveSources(engine::VideoPlayer& videoPlayer);
    static void AssignAudio(engine::VideoPlayer& videoPlayer, engine::AudioSource& source, bool withSound);
    // Plays the file at path on the player's image, once it is prepared (after actionForInter); a missing
    // file or one that does not play shows nothing.
    engine::Routine ReadVideo(engine::VideoPlayer* player, std::string path, bool withSound,
                              std::function<void()> actionForInter);
    // The object's button (added when missing) opens the shown record's click link, and nothing else.
    void RouteClicks(engine::GameObject& object);

    std::shared_ptr<const CPDisplayAsset> _shown;
};
