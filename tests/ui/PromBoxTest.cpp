#include <httplib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/QuillonRandom.h"
#include "devserver/SampleCreatives.h"
#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Http.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"
#include "support/LoopbackServer.h"
#include "support/PointerDriver.h"
#include "support/WorldFixture.h"
#include "ui/PromBox.h"

namespace {

namespace fs = std::filesystem;

// A box switched on, as a configuration of another game would: the server text and the storage are
// the test's.
class SwitchedOnBox : public PromBox {
public:
    std::string serverText;
    std::string storage;

protected:
    std::string rawServerData() const override { return serverText; }
    std::string rawStorageData() const override { return storage; }
    void setRawStorageData(const std::string& value) override { storage = value; }
    bool isPromBoxOn() const override { return true; }
};

// The slot as a scene holds it: a frame with the GIF player and the button.
template <typename Box>
Box& buildSlot() {
    auto* holder = engine::GameObject::Create("PromBox");
    holder->AddComponent<engine::Canvas>();
    auto* box = holder->AddComponent<Box>();
    auto* frame = engine::GameObject::Create("Frame", holder);
    frame->Transform().localPosition = {540, 960, 0};
    frame->Transform().sizeDelta = {200, 200};
    frame->AddComponent<engine::Image>();
    box->rootFrame = frame;
    box->button = frame->AddComponent<engine::Button>();
    auto* gif = engine::GameObject::Create("Gif", frame);
    gif->AddComponent<engine::Image>()->SetRaycastTarget(false);
    box->contentGif = gif->AddComponent<engine::VideoPlayer>();
    return *box;
}

// With the base hooks the slot is hidden at start and nothing is read, written or downloaded.
class PromBoxOff : public tw::test::WorldFixture {};

TEST_F(PromBoxOff, IsHiddenAndTouchesNothing) {
    PromBox& box = buildSlot<PromBox>();
    StepFrames(3);
    EXPECT_FALSE(box.rootFrame->ActiveSelf());
    EXPECT_FALSE(box.isInitialized);
    EXPECT_TRUE(fs::is_empty(engine::DataFolder::Path()));
    EXPECT_EQ(engine::Http::InFlight(), 0u);
}

class PromBoxOn : public tw::test::WorldFixture {
protected:
    PromBoxOn() {
        std::string error;
        EXPECT_TRUE(devserver::WriteSampleVideo(dataFolder / "served.gif",
                                                {.width = 32, .height = 32, .framesPerSecond = 10, .frames = 3}, error))
            << error;
        gif = tw::test::ReadBytes(dataFolder / "served.gif");
        fs::remove(dataFolder / "served.gif");
        engine::DeviceProfile profile;
        profile.platform = engine::Platform::Android;
        engine::Device::SetProfile(profile);
        engine::Application::SetUrlHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        QuillonUtils::Random::Seed(5);
    }
    ~PromBoxOn() override { engine::Application::SetUrlHandler({}); }

    static std::string Unit(const std::string& id, const std::string& gifUrl, float probability, int limit,
                            const std::string& link = "https://example.com/game") {
        return R"({"id":")" + id + R"(","url_gif":")" + gifUrl + R"(","url_link":")" + link + R"(","prob_0_1":)" +
               std::to_string(probability) + R"(,"show_limit":)" + std::to_string(limit) + "}";
    }
    // Starts the box on this server text and waits for its GIFs.
    SwitchedOnBox& Start(const std::string& serverText) {
        box = &buildSlot<SwitchedOnBox>();
        box->serverText = serverText;
        Step();
        box->SetAllowShow(true);
        EXPECT_TRUE(engine::HeadlessBackend::StepUntil([] { return engine::Http::InFlight() == 0; }, 10));
        StepFrames(2);
        return *box;
    }
    bool Shows() const { return box->rootFrame->ActiveInHierarchy() && box->CurrentUnit(); }
    std::string Next() {
        box->TrySetNextPromoBox();
        Step(0.1);
        return Shows() ? box->CurrentUnit()->data.id : "";
    }

    std::string gif;
    tw::test::LoopbackServer server{[this](httplib::Server& s) {
        s.Get("/gif/.*",
              [this](const httplib::Request&, httplib::Response& response) { response.set_content(gif, "image/gif"); });
    }};
    SwitchedOnBox* box = nullptr;
    std::vector<std::string> opened;
};

// A unit with no chance is never drawn; one that is sure is drawn while it is loaded, unclicked and
// within its limit: a limit of 2 allows three shows. Shown, the slot plays the unit's GIF.
TEST_F(PromBoxOn, UnitsAreDrawnByTheirChanceUntilTheirLimit) {
    Start("[" + Unit("never", server.Url("/gif/never.gif"), 0, 10) + "," +
          Unit("sure", server.Url("/gif/sure.gif"), 1, 2) + "]");
    EXPECT_TRUE(fs::exists(PromBox::GifFile("never")));
    EXPECT_TRUE(fs::exists(PromBox::GifFile("sure")));

    EXPECT_EQ(Next(), "sure");
    ASSERT_NE(box->contentGif->gameObject().GetComponent<engine::Image>()->Sprite(), nullptr);
    EXPECT_EQ(box->contentGif->gameObject().GetComponent<engine::Image>()->Sprite()->width, 32);
    EXPECT_EQ(Next(), "sure");
    EXPECT_EQ(Next(), "sure");
    EXPECT_EQ(Next(), "");
    EXPECT_FALSE(box->rootFrame->ActiveSelf());
    EXPECT_NE(box->storage.find(R"("countShows":3)"), std::string::npos) << box->storage;
}

// A click opens the unit's web link, marks it clicked for good and hides the slot; a link that is not
// a web address is not opened.
TEST_F(PromBoxOn, AClickOpensTheLinkOnceAndTheUnitIsDone) {
    Start("[" + Unit("game", server.Url("/gif/game.gif"), 1, 10) + "]");
    ASSERT_EQ(Next(), "game");
    tw::test::PointerDriver::Tap(box->rootFrame->Transform().Position().xy());
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/game"}));
    EXPECT_FALSE(box->rootFrame->ActiveSelf());
    EXPECT_EQ(Next(), "");

    box->serverText = "[" + Unit("local", server.Url("/gif/local.gif"), 1, 10, "file:///etc/passwd") + "]";
    box->UpdateAds();
    ASSERT_TRUE(engine::HeadlessBackend::StepUntil([] { return engine::Http::InFlight() == 0; }, 10));
    StepFrames(2);
    ASSERT_EQ(Next(), "local");
    tw::test::PointerDriver::Tap(box->rootFrame->Transform().Position().xy());
    EXPECT_EQ(opened.size(), 1u);
}

// A unit the server drops leaves the storage and its GIF is deleted at the next update; units whose
// id would name a file outside the folder, or whose GIF path climbs out of the game's data, are refused.
TEST_F(PromBoxOn, TheFolderHoldsOnlyTheServersUnits) {
    Start("[" + Unit("a", server.Url("/gif/a.gif"), 1, 1) + "," + Unit("b", server.Url("/gif/b.gif"), 1, 1) + "," +
          Unit("../outside", server.Url("/gif/x.gif"), 1, 1) + "," + Unit("c/d", server.Url("/gif/y.gif"), 1, 1) + "," +
          Unit("climber", "../../../etc/passwd", 1, 1) + "]");
    EXPECT_TRUE(fs::exists(PromBox::GifFile("a")));
    EXPECT_FALSE(fs::exists(engine::DataFolder::Path() / "outside.gif"));
    EXPECT_FALSE(fs::exists(PromBox::GifFile("climber")));
    EXPECT_FALSE(box->data.ContainsKey("../outside"));

    box->serverText = "[" + Unit("b", server.Url("/gif/b.gif"), 1, 1) + "]";
    box->UpdateAds();
    EXPECT_FALSE(fs::exists(PromBox::GifFile("a")));
    EXPECT_TRUE(fs::exists(PromBox::GifFile("b")));
    EXPECT_EQ(box->storage.find(R"("a")"), std::string::npos) << box->storage;
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(PromBox::GifFolder())) files.push_back(entry.path().filename());
    EXPECT_EQ(files, (std::vector<std::string>{"b.gif"}));
}

}  // namespace
