#pragma once
// A native creative: the promoted game's picture and name; a tap on the button (or on the picture when
// there is none) opens the click link. Each new creative's picture replaces the last one, whose texture
// goes with it; a creative whose file is missing leaves the picture as it was.
#include <memory>

#include "crosspromo/AdsController.h"
#include "crosspromo/CPDisplayAsset.h"
#include "engine/Object.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class NativeController : public AdsController {
public:
    // Scene settings.
    engine::Ref<engine::Image> nativeImg;
    engine::Ref<engine::Button> providedBtn;  // may be absent

    void Init(std::shared_ptr<const CPDisplayNative> assetInfos);
};
