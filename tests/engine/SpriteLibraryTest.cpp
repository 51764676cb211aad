/*
 * Checks which sprite names an image can be given without a warning. The listener collects warning
 * lines while the image looks names up in the shared library, so the test can compare the complete
 * list at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "support/WorldFixture.h"

namespace {

class SpriteLibraryTest : public tw::test::WorldFixture {
protected:
    void SetUp() override {
        engine::SpriteLibrary::Clear();
        _listener = engine::Log::AddListener([this](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Warning) warnings.push_back(line);
        });
    }
    void TearDown() override {
        // The listener captures this fixture, so it must be removed before the fixture is
        // destroyed.
        engine::Log::RemoveListener(_listener);
        engine::SpriteLibrary::Clear();
    }
    std::vector<std::string> warnings;

private:
    engine::SubscriptionId _listener{};
};

TEST_F(SpriteLibraryTest, AMissingPictureIsReportedOnceAndAKnownOrEmptyNameNever) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "known";
    sprite->width = sprite->height = 1;
    // One pixel, to match the width and height of 1.
    sprite->pixels = {0xffffffff};
    engine::SpriteLibrary::Add(sprite);
    auto* image = engine::GameObject::Create("Image")->AddComponent<engine::Image>();

    image->SetSprite("known");
    EXPECT_EQ(image->Sprite(), sprite);
    image->SetSprite("");
    image->SetSprite("missing");
    image->SetSprite("missing");
    EXPECT_EQ(image->Sprite(), nullptr);
    // Four lookups leave one line: the known and the empty name add none, and the second
    // \"missing\" is not repeated.
    EXPECT_EQ(warnings, std::vector<std::string>{"SpriteLibrary>> no sprite named \"missing\""});
}

}  // namespace
