#pragma once
// The consent popup: two on/off sliders (the player confirms their age and agrees to the processing),
// a validate button that stays greyed with a warning shown until both are on, and the privacy-policy
// link. Validating runs the shared callback and closes the popup; there is no other way out of it.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Plexa {

class GDPRController : public engine::Component {
public:
    static constexpr const char* kOkSprite = "GDPR/btn_gdpr_ok";
    static constexpr const char* kOkGreySprite = "GDPR/btn_gdpr_ok_grey";
    // Below this popup width the canvas is scaled down so that the whole popup fits.
    static constexpr float kScalingWidth = 1125;

    // Builds the canvas at the scene's root, last among the roots so that it draws over everything.
    static GDPRController& Instantiate();

    // Canvas wiring.
    engine::Ref<engine::Slider> confirmSlider;
    engine::Ref<engine::Slider> consentSlider;
    engine::Ref<engine::Image> confirmSliderFill;
    engine::Ref<engine::Image> consentSliderFill;
    engine::Ref<engine::Text> warningText;
    engine::Ref<engine::Button> privatePolicyLink;
    engine::Ref<engine::Button> validateBtn;
    engine::Ref<engine::GameObject> popupTransform;
    // The canvas's reference resolution: the design size, or what the scaling rule sets.
    engine::Vec2 referenceResolution{1080, 1920};

    static void SetClickCallback(std::function<void()> action);
    // The privacy-policy page; a deployment setting.
    static void SetPrivacyPolicyUrl(const std::string& url);
    static const std::string& PrivacyPolicyUrl();

    void SliderClick(engine::Slider& slider);
    void ValueChangeCheck();
    bool CheckSliders() const;
    void EnableValidateBtn(bool enable);
    void ChangeButtonAsset(const std::string& path);
    static void ChangeSliderBg(engine::Image& image, bool active);
    void ValidateClick();
    void OpenPrivacyLink();
    void SetPopupScaling();

protected:
    void Start() override;
};

}  // namespace Plexa
