// The rating popup's real buttons clicked through SDL's own event queue in the real window: the store
// request reaches the URL opener, which records it. The test installs no system handler, so nothing
// opens a browser.
#include <SDL.h>

#include <string>
#include <vector>

#include "bonuses/RatingPopupAnt.h"
#include "engine/Application.h"
#include "platform/UrlOpener.h"
#include "sdl/GameWindowFixture.h"
#include "ui/UIWindowSystem.h"

namespace engine::test {
namespace {

class RatingPopupWindowTest : public GameWindowFixture {
protected:
    void SetUp() override {
        GameWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        platform::UrlOpener::ClearRequests();
        Application::SetUrlHandler(nullptr);
        // Asked for at once: no level, delay or frequency to wait for.
        auto parameters = ABTestAnt::Instance()->Parameters();
        parameters.LvlReachForDisplay1 = 0;
        parameters.RatingPopupDelayInSeconds = 0;
        parameters.RatingPopupFrequencyInHours = 0;
        Boot();
        ABTestAnt::Instance()->SetParameters(parameters);  // after the boot applied its document
    }
    void TearDown() override {
        platform::UrlOpener::ClearRequests();
        GameWindowFixture::TearDown();
    }

    static UIWindowSystem& Windows() { return *GameDirector::Instance()->UIWindowSystem(); }
    static GameObject& Control(const std::string& path) {
        return *Windows().GetWindowData(WindowId::RatingPopup)->Root->Find("Panel/" + path);
    }
    // A left click at the centre of the control, one window frame for each of press and release.
    static void Click(const GameObject& control) {
        const Vec2 screen = Canvas::CanvasToScreen(control.Transform().Position().xy());
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = static_cast<int>(screen.x);
            e.button.y = static_cast<int>(screen.y);
            ASSERT_EQ(SDL_PushEvent(&e), 1);
            Backend().RunFrame();
        }
    }
};

TEST_F(RatingPopupWindowTest, LikeThenRateRequestsTheStorePageAndClosesThePopup) {
    ASSERT_TRUE(StepUntil([] { return Windows().CurrentWindow() == WindowId::RatingPopup; }, 6));
    Backend().RunFrame();
    Click(Control("StartPage/LikeButton"));
    ASSERT_TRUE(Control("Offer5StarsPage").ActiveInHierarchy()) << "the like button turns to the offer";
    EXPECT_TRUE(platform::UrlOpener::Requests().empty());
    Click(Control("Offer5StarsPage/RateButton"));

    EXPECT_EQ(platform::UrlOpener::Requests(), std::vector<std::string>{"market://details?id=com.qvz.tunnelworks"});
    EXPECT_TRUE(GDAnts::Data().StoredDataRatingPopupInfo.Rated);
    EXPECT_EQ(Windows().CurrentWindow(), WindowId::None);
}

}  // namespace
}  // namespace engine::test
