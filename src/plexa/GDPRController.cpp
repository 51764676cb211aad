/*
 * Turns taps on the consent popup into its state. A tap reaches SliderClick, the changed value
 * leads to ValueChangeCheck, and that redraws both fills and lets CheckSliders decide whether the
 * validate button can be pressed. Start connects the two buttons and then scales the popup. The
 * callback and the privacy page are shared by the process, so they can be set before a popup
 * exists.
 */
#include "plexa/GDPRController.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Static.h"
#include "engine/World.h"
#include "engine/ui/Sprite.h"
#include "platform/UrlOpener.h"

namespace Plexa {
namespace {

struct Shared {
    std::function<void()> callback;
    // Used until SetPrivacyPolicyUrl replaces it.
    std::string privacyUrl = "https://www.quillon-games.com/privacy-policy";
};

Shared& shared() {
    static engine::Static<Shared> state(engine::StaticScope::Process, "GDPRController");
    return *state;
}

}  // namespace

void GDPRController::SetClickCallback(std::function<void()> action) { shared().callback = std::move(action); }
void GDPRController::SetPrivacyPolicyUrl(const std::string& url) { shared().privacyUrl = url; }
const std::string& GDPRController::PrivacyPolicyUrl() { return shared().privacyUrl; }

void GDPRController::Start() {
    if (auto* link = privatePolicyLink.get()) {
        Listen(link->OnClick(), [this] { OpenPrivacyLink(); });
    }
    if (auto* button = validateBtn.get()) {
        Listen(button->OnClick(), [this] { ValidateClick(); });
    }
    if (popupTransform) SetPopupScaling();
}

// Any value other than 0 goes back to 0, so repeated taps alternate between off and on.
void GDPRController::SliderClick(engine::Slider& slider) { slider.SetValue(slider.Value() == 0 ? 1.0f : 0.0f); }

// Works everything out again from both sliders, so it can be called at any time and in any order;
// a slider that is not set counts as off.
void GDPRController::ValueChangeCheck() {
    if (auto* fill = confirmSliderFill.get()) ChangeSliderBg(*fill, confirmSlider && confirmSlider->Value() == 1);
    if (auto* fill = consentSliderFill.get()) ChangeSliderBg(*fill, consentSlider && consentSlider->Value() == 1);
    EnableValidateBtn(CheckSliders());
}

bool GDPRController::CheckSliders() const {
    return confirmSlider && consentSlider && confirmSlider->Value() == 1 && consentSlider->Value() == 1;
}

void GDPRController::EnableValidateBtn(bool enable) {
    if (auto* warning = warningText.get()) {
        // Only the alpha changes, so the warning keeps its colour and its place in the layout.
        engine::Color color = warning->Color();
        color.a = enable ? 0.0f : 1.0f;
        warning->SetColor(color);
    }
    ChangeButtonAsset(enable ? kOkSprite : kOkGreySprite);
    if (auto* button = validateBtn.get()) button->SetInteractable(enable);
}

void GDPRController::ChangeButtonAsset(const std::string& path) {
    auto sprite = engine::SpriteLibrary::Get(path);
    // Without the sprite the old picture stays, but EnableValidateBtn still switches the button on
    // or off.
    if (!sprite || !validateBtn) return;
    if (auto* image = validateBtn->gameObject().GetComponent<engine::Image>()) image->SetSprite(sprite);
}

void GDPRController::ChangeSliderBg(engine::Image& image, bool active) { image.SetFillAmount(active ? 1.0f : 0.0f); }

void GDPRController::ValidateClick() {
    // An empty std::function throws when called, hence the test. The callback runs before the
    // popup is destroyed.
    if (shared().callback) shared().callback();
    engine::World::Destroy(&gameObject());
}

void GDPRController::OpenPrivacyLink() { platform::UrlOpener::Open(PrivacyPolicyUrl()); }

void GDPRController::SetPopupScaling() {
    auto* popup = popupTransform.get();
    if (!popup) return;
    const float width = popup->Transform().sizeDelta.x;
    // A zero or negative width would divide to nothing or to a negative resolution.
    const bool narrow = width > 0 && width < kScalingWidth;
    engine::Log::Debug(std::string("GDPRController>> popup width ") + std::to_string(width) +
                       (narrow ? " is below 1125" : " is not below 1125"));
    if (!narrow) return;
    // A width of 1000 gives 1125 by 2250. The scale is then the smaller of 1080 / 1125 = 0.96 and
    // 1920 / 2250 = 0.853, so the popup is drawn about 853 wide.
    referenceResolution = {kScalingWidth, kScalingWidth / width * 2000.0f};
    // The canvas follows its reference resolution: the whole popup fits on the design screen.
    const float scale = std::min(1080.0f / referenceResolution.x, 1920.0f / referenceResolution.y);
    popup->Transform().localScale = {scale, scale, 1};
    gameObject().SetActive(false);
    gameObject().SetActive(true);
}

}  // namespace Plexa
