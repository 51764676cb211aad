/*
 * Boots the game under different region codes and stored answers and checks whether the consent
 * popup holds the game scene back. The region and any stored answer are set first; Boot then steps
 * frames until the popup or the game scene is there, and the checks read the state that the boot
 * left. A longer run answers the popup through pointer taps, saves the settings and boots again to
 * see that the answer holds. The popup's scaling is tested without a boot, on popups created
 * directly.
 */
#include <gtest/gtest.h>

#include "ads/SDKs.h"
#include "content/Scenes.h"
#include "engine/Device.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "engine/World.h"
#include "platform/AnalyticsSink.h"
#include "platform/ServiceWorker.h"
#include "platform/UrlOpener.h"
#include "plexa/GDPRController.h"
#include "plexa/PlexaManager.h"
#include "support/GameFixture.h"
#include "support/PointerDriver.h"

namespace {

using Plexa::GDPRController;
using Plexa::GDPRState;
using tw::test::PointerDriver;

class Consent : public tw::test::GameFixture {
protected:
    // Call before Boot, which is when the region is judged. The rest of the profile falls back to
    // its defaults.
    static void SetRegion(const std::string& region) {
        engine::DeviceProfile profile;
        profile.regionCode = region;
        engine::Device::SetProfile(profile);
    }
    // Boots until the consent popup is up or the game scene runs (the A/B download fails at once).
    static void Boot() {
        engine::SceneManager::LoadSceneNow(content::BootSceneIndex);
        // The outcome of the wait is not checked here, so a boot that reaches neither shows up in
        // the caller's checks. The extra frames afterwards give a game scene that starts behind
        // the popup time to show.
        engine::HeadlessBackend::StepUntil([] { return Popup() != nullptr || InGame(); }, 10);
        StepFrames(5);
    }
    static bool InGame() { return engine::SceneManager::ActiveSceneIndex() == content::GameSceneIndex; }
    // Looks the popup up afresh on each call, so it gives null once the popup has gone, unlike a
    // pointer kept from earlier.
    static GDPRController* Popup() { return engine::World::Get().FindObjectOfType<GDPRController>(); }
    static void Tap(const engine::GameObject& object) { PointerDriver::Tap(object.Transform().Position().xy()); }
    // A tap on a slider's row flips it.
    static void TapRow(engine::Slider& slider) { Tap(*slider.gameObject().Parent()); }
};

struct ConsentCase {
    const char* region;
    bool stored;
    GDPRState state;
};

class ConsentZones : public Consent, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentZones, TheRegionAndTheStoredAnswerDecideWhetherThePlayerIsAsked) {
    const ConsentCase c = GetParam();
    // Each check below follows from this one value. DE without an answer must show the popup, keep
    // the game scene out and withhold consent and personal data; US, or FR with a stored answer,
    // must do the reverse.
    const bool asked = c.state == GDPRState::NONCONSENTED;
    if (c.stored) engine::Settings::SetInt(Plexa::GDPRManager::kAgreementKey, 1);
    SetRegion(c.region);
    Boot();
    auto* plexa = Plexa::PlexaManager::Instance();
    ASSERT_NE(plexa, nullptr);
    EXPECT_EQ(plexa->gdprManager()->userState(), c.state);
    EXPECT_EQ(Popup() != nullptr, asked);
    EXPECT_EQ(plexa->shouldShowGDPR(), asked);
    EXPECT_EQ(InGame(), !asked) << "the game waits for the answer";
    EXPECT_EQ(plexa->mediationAdsHandler()->hasConsent, !asked) << "consent is released only when settled";
    EXPECT_EQ(platform::AnalyticsSink::PersonalDataAllowed(), !asked);
}

// GB and UK are both asked. An empty code and the lower-case fr count as not concerned, so codes
// are not brought to upper case first.
INSTANTIATE_TEST_SUITE_P(Regions, ConsentZones,
                         ::testing::Values(ConsentCase{"DE", false, GDPRState::NONCONSENTED},
                                           ConsentCase{"GB", false, GDPRState::NONCONSENTED},
                                           ConsentCase{"UK", false, GDPRState::NONCONSENTED},
                                           ConsentCase{"US", false, GDPRState::NOTCONCERNED},
                                           ConsentCase{"NO", false, GDPRState::NOTCONCERNED},
                                           ConsentCase{"", false, GDPRState::NOTCONCERNED},
                                           ConsentCase{"fr", false, GDPRState::NOTCONCERNED},
                                           ConsentCase{"FR", true, GDPRState::CONSENTED}));

TEST_F(Consent, ThePopupIsAnsweredWithBothSlidersThenItsStoredAnswerHoldsOnTheNextLaunch) {
    SetRegion("DE");
    Boot();
    auto* popup = Popup();
    ASSERT_NE(popup, nullptr);
    auto* validate = popup->validateBtn.get();
    // Compares with full opacity exactly, so a half-faded warning counts as not shown.
    auto warningShown = [&] { return popup->warningText->Color().a == 1.0f; };
    EXPECT_FALSE(validate->Interactable());
    EXPECT_TRUE(warningShown());

    TapRow(*popup->confirmSlider);
    EXPECT_FALSE(validate->Interactable()) << "one point is not enough";
    TapRow(*popup->consentSlider);
    EXPECT_TRUE(validate->Interactable());
    EXPECT_FALSE(warningShown());
    TapRow(*popup->consentSlider);
    EXPECT_FALSE(validate->Interactable()) << "taking a point back greys the button again";
    EXPECT_TRUE(warningShown());
    Tap(validate->gameObject());
    EXPECT_NE(Popup(), nullptr) << "a greyed button does nothing";

    Tap(popup->privatePolicyLink->gameObject());
    ASSERT_FALSE(platform::UrlOpener::Requests().empty());
    EXPECT_EQ(platform::UrlOpener::Requests().back(), GDPRController::PrivacyPolicyUrl());

    // The third flip of this slider: on, off, and now on again. The confirm slider has stayed on
    // since its single tap, so both points are given and the button works.
    TapRow(*popup->consentSlider);
    Tap(validate->gameObject());
    ASSERT_TRUE(StepUntilGameScene());
    // The popup is gone from here on, so the popup and validate pointers must not be used any
    // more.
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(engine::Settings::GetInt(Plexa::GDPRManager::kAgreementKey), 1);
    EXPECT_TRUE(Plexa::PlexaManager::Instance()->mediationAdsHandler()->hasConsent);
    EXPECT_TRUE(SDKs::Instance()->Analytics().Attribution().Initialized());

    // A relaunch: the same settings file read again by a new boot.
    ASSERT_TRUE(engine::Settings::Save());
    // Follows the save, since unloading the settings makes the next boot read them from the file.
    // The region is still DE, which asks when nothing is stored, so CONSENTED below can come only
    // from the saved answer.
    engine::World::Get().Reset();
    SDKs::Destroy();
    engine::Settings::Unload();
    content::RegisterScenes();
    Boot();
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_TRUE(InGame());
    EXPECT_EQ(Plexa::PlexaManager::Instance()->gdprManager()->userState(), GDPRState::CONSENTED);
}

TEST_F(Consent, ANarrowPopupIsScaledToFitAndOnlyThen) {
    struct Case {
        float width;
        engine::Vec2 reference;
    };
    // A width of 1000 changes the reference resolution to 1125 by 2250, while 1125 and 1500 leave
    // it at 1080 by 1920. Zero and negative widths must leave it alone too.
    for (const Case c : {Case{1000, {1125, 2250}}, Case{1125, {1080, 1920}}, Case{1500, {1080, 1920}},
                         Case{0, {1080, 1920}}, Case{-10, {1080, 1920}}}) {
        SCOPED_TRACE(c.width);
        // Each width gets a popup of its own, so a reference resolution changed by one case cannot
        // carry over to the next.
        auto& popup = GDPRController::Instantiate();
        popup.popupTransform->Transform().sizeDelta.x = c.width;
        popup.SetPopupScaling();
        EXPECT_EQ(popup.referenceResolution.x, c.reference.x);
        EXPECT_FLOAT_EQ(popup.referenceResolution.y, c.reference.y);
        engine::World::Destroy(&popup.gameObject());
        Step();
    }
}

}  // namespace
