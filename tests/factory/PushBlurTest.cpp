// The box pushed from the factory into the truck blurs sideways when loading runs fast (after a tap on the
// truck), and not at the normal pace.
#include "core/BoxInfoForFactory.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Image.h"
#include "factory/Auto.h"
#include "factory/Factory.h"
#include "factory/FactoryFixture.h"
#include "support/PointerDriver.h"
#include "windows/BoxMiniHorizontalBlur.h"

namespace tw::test {
namespace {

class PushBlurTest : public FactoryFixture {
protected:
    // The trailing blur layer of a push that is playing now.
    const engine::Image* playingTrail() const {
        const auto& building = Find<Factory>()->gameObject();
        for (std::size_t i = 0; i < building.ChildCount(); ++i) {
            const engine::GameObject* push = building.Child(i);
            const auto* player = push->GetComponent<engine::Animation>();
            if (!push->GetComponent<BoxMiniHorizontalBlur>() || !player || !player->IsPlaying()) continue;
            if (const auto* trail = push->Find("Blur")) return trail->GetComponent<engine::Image>();
        }
        return nullptr;
    }
};

TEST_F(PushBlurTest, APushedBoxBlursOnlyWhileATapSpeedsTheLoadingUp) {
    BuildFactory();
    auto* factory = Find<Factory>();
    auto* truck = Find<Auto>();
    for (int i = 0; i < 8; ++i) factory->AddBox(BoxInfoForFactory(0, 10));
    ASSERT_GE(FramesUntil([&] { return truck->State() == StateAuto::Loading && playingTrail(); }), 0)
        << "no push with a blur plays";
    Step(kFrame);
    ASSERT_NE(playingTrail(), nullptr);
    EXPECT_FLOAT_EQ(playingTrail()->Color().a, 0) << "at the normal loading pace";

    PointerDriver::Tap(truck->transform().Position().xy());
    ASSERT_FLOAT_EQ(factory->XSpeedLoadingAuto(), 3);
    Step(kFrame);
    ASSERT_NE(playingTrail(), nullptr);
    EXPECT_GT(playingTrail()->Color().a, 0.5f);
}

}  // namespace
}  // namespace tw::test
