/*
 * Checks that a native view shows the creative it is given, lets go of the previous picture, opens
 * the right link on a tap and survives a missing file. The fixture builds canvas, view, picture
 * and text by hand and wires them into the controller. Creative then writes a real PNG and
 * describes it, Init shows it, and TapPicture sends a pointer tap whose link is collected in
 * opened.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "crosspromo/CPAdsManager.h"
#include "crosspromo/CPDisplayAsset.h"
#include "crosspromo/NativeController.h"
#include "devserver/SampleCreatives.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"
#include "support/PointerDriver.h"
#include "support/WorldFixture.h"

namespace {

// A native view on a canvas: the promoted game's picture and name.
class NativeView : public tw::test::WorldFixture {
protected:
    NativeView() {
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* view = engine::GameObject::Create("Native", canvas);
        native = view->AddComponent<NativeController>();
        auto* picture = engine::GameObject::Create("Picture", view);
        // Position and size give the picture an area on the canvas for TapPicture to hit.
        picture->Transform().localPosition = {540, 960, 0};
        picture->Transform().sizeDelta = {400, 400};
        native->nativeImg = picture->AddComponent<engine::Image>();
        native->title = engine::GameObject::Create("AppName", view)->AddComponent<engine::Text>();
        engine::Application::SetUrlHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // The handler captures this fixture, so it must not outlive it.
    ~NativeView() override { engine::Application::SetUrlHandler({}); }

    // The name becomes file name, app name and link path, so one string identifies a creative in
    // all checks; a different side length tells the pictures apart. It returns a value, so it can
    // only use EXPECT: ASSERT needs a void function.
    std::shared_ptr<CPDisplayNative> Creative(const std::string& name, int side) {
        std::string error;
        const auto file = dataFolder / (name + ".png");
        EXPECT_TRUE(devserver::WriteSamplePng(file, side, side, error)) << error;
        auto asset = std::make_shared<CPDisplayNative>();
        asset->Path = file.string();
        asset->AppName = name;
        asset->TrackingLinks.ClickLink = "https://example.com/" + name;
        asset->Instance = ads;
        return asset;
    }
    void TapPicture() { tw::test::PointerDriver::Tap(native->nativeImg->gameObject().Transform().Position().xy()); }

    CPAdsManager* ads = engine::GameObject::Create("CPKit")->AddComponent<CPAdsManager>();
    NativeController* native;
    std::vector<std::string> opened;
    LogCapture log;
};

// Each creative's picture and name replace the last, whose texture is freed; a tap opens the creative
// on show, once.
TEST_F(NativeView, EachCreativeReplacesTheLastAndFreesItsTexture) {
    native->Init(Creative("ant-city", 32));
    // A weak pointer watches the sprite without owning it. A shared one would keep it alive and
    // the expired check below could not pass.
    std::weak_ptr<const engine::Sprite> first = native->nativeImg->Sprite();
    ASSERT_FALSE(first.expired());
    // The pointer from lock() is gone at the end of the statement and leaves no owner behind.
    EXPECT_EQ(first.lock()->width, 32);

    native->Init(Creative("beekeeper", 64));
    EXPECT_TRUE(first.expired());
    ASSERT_NE(native->nativeImg->Sprite(), nullptr);
    EXPECT_EQ(native->nativeImg->Sprite()->width, 64);
    EXPECT_EQ(native->title->GetText(), "beekeeper");

    TapPicture();
    // Exactly one link after two Init calls: a click handler left from the first creative would
    // add a second.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened.front().starts_with("https://example.com/beekeeper?remote_click_id=")) << opened.front();
}

// A creative whose file has gone leaves the picture as it was, with a warning.
TEST_F(NativeView, AMissingFileLeavesThePictureAsItWas) {
    native->Init(Creative("ant-city", 32));
    // Held as an owner on purpose: the old sprite stays alive, so an equal pointer below really
    // means the same sprite.
    const auto shown = native->nativeImg->Sprite();
    // Creative writes the file, which is then deleted, so everything about this creative is valid
    // except that its picture is gone.
    auto gone = Creative("beekeeper", 64);
    std::filesystem::remove(gone->Path);
    native->Init(gone);
    EXPECT_EQ(native->nativeImg->Sprite(), shown);
    const auto warnings = log.Lines(engine::LogLevel::Warning);
    EXPECT_NE(
        std::find(warnings.begin(), warnings.end(), "CPLog : Inexistant file " + gone->Path + ". Unable to LoadImage"),
        warnings.end());
}

}  // namespace
