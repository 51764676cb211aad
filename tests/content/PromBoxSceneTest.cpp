#include <gtest/gtest.h>

#include <filesystem>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "support/GameFixture.h"
#include "ui/PromBox.h"

namespace {

class PromBoxScene : public tw::test::GameFixture {};

// The game scene holds the promo box, switched off as this game has it: its slot is hidden and it keeps
// no folder of GIFs.
TEST_F(PromBoxScene, TheGameScenesPromoBoxIsHidden) {
    BootIntoGame();
    RunFor(2);
    auto* box = engine::World::Get().FindObjectOfType<PromBox>();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->rootFrame);
    EXPECT_FALSE(box->rootFrame->ActiveInHierarchy());
    EXPECT_FALSE(std::filesystem::exists(PromBox::GifFolder()));
}

}  // namespace
