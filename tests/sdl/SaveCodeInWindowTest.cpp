// The settings panel's save code rows in the real window: seen beside the panel's row once it has slid
// open, and a click on "Copy save code" puts the code on the desktop's clipboard.
#include "engine/Clipboard.h"
#include "engine/World.h"
#include "sdl/Finger.h"
#include "sdl/GameWindowFixture.h"
#include "ui/UISettings.h"

namespace engine::test {
namespace {

class SaveCodeInWindowTest : public GameWindowFixture {
protected:
    Finger finger{Backend()};
};

// The rows' buttons are brown on the panel's cream.
bool brown(Rgb c) { return c.r > 110 && c.r < 170 && c.g > 60 && c.g < 120 && c.b < 80; }

TEST_F(SaveCodeInWindowTest, TheCopyRowIsSeenAndPutsTheCodeOnTheClipboard) {
    Boot();
    auto* settings = World::Get().FindObjectOfType<UISettings>();
    ASSERT_NE(settings, nullptr);
    auto* copy = settings->_settingsContainer->gameObject().Find("SaveCodeRows")->Find("CopySaveCode");
    finger.Tap(settings->gameObject().Transform().Position().xy());
    for (int frame = 0; frame < 20; ++frame) Step();

    const Vec2 at = copy->Transform().Position().xy();
    const PixelRect face = PixelRect::Of(at.x - 100, at.y - 15, at.x + 100, at.y + 15);
    EXPECT_GT(CountPixels(Screenshot(), face, brown), face.Area() / 2);

    Clipboard::SetText("");
    finger.Tap(at);
    EXPECT_EQ(Clipboard::Text().substr(0, 4), "TW1:");
}

}  // namespace
}  // namespace engine::test
