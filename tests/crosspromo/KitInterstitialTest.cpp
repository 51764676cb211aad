#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "KitFixture.h"
#include "crosspromo/InterDisplayer.h"
#include "engine/World.h"
#include "engine/video/VideoPlayer.h"

namespace {

// Notes whether the interstitial canvas was already open when the game heard that one starts.
struct InterstitialListener : tw::test::KitListener {
    int starts = 0;
    bool canvasOpenAtStart = false;
    void InterstitialStart() override {
        ++starts;
        canvasOpenAtStart = engine::World::Get().FindObjectOfType<InterDisplayer>() != nullptr;
    }
};

class KitInterstitial : public tw::test::KitFixture {};

// An asked interstitial is announced to the game, then the kit opens its own canvas, which plays the
// creative and reports the impression.
TEST_F(KitInterstitial, AskingAnInterstitialAnnouncesItThenOpensTheCanvas) {
    Serve({});
    // The sample campaign in its place: its interstitial is a portrait video.
    std::filesystem::copy_file(TW_SOURCE_DIR "/tools/devserver/documents/campaign/campaign.json",
                               served / "campaign.json", std::filesystem::copy_options::overwrite_existing);
    InterstitialListener heard;
    kit.SetEnabled(true);
    kit.SetConfigManagers(object);
    kit.InitializeCrossPromo(REQUEST_SERVER::PROD, 17, &heard);
    ASSERT_TRUE(engine::HeadlessBackend::StepUntil(
        [this] { return kit.CreativeReady("game_end", CPAdFormat::interstitial); }, 20));

    kit.AskCreative("game_end", CPAdFormat::interstitial);
    EXPECT_EQ(heard.starts, 1);
    EXPECT_FALSE(heard.canvasOpenAtStart);
    auto* inter = engine::World::Get().FindObjectOfType<InterDisplayer>();
    ASSERT_NE(inter, nullptr);
    ASSERT_TRUE(engine::HeadlessBackend::StepUntil(
        [this] { return Hits().find("/track/impression/201/game_end") != std::string::npos; }, 10))
        << Hits();
    EXPECT_TRUE(inter->videoPlayer->IsPlaying());
    EXPECT_EQ(inter->videoPlayer->Width(), 540);
}

}  // namespace
