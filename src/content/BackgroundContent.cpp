/*
 * Builds the scenery under one root and hands its images and the cloud root to the theme manager
 * through its fields. The sky and the earth meet at the top edge of the surface region, and the
 * clouds move by one looping clip shared by them all.
 */
#include "content/BackgroundContent.h"

#include <memory>
#include <string>

#include "content/Layout.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/ui/Image.h"
#include "ui/Clouds.h"
#include "ui/ThemeManager.h"

namespace content {
namespace {

using engine::AnimatedProperty;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Regions are given by corner and size, while the object is placed by its centre. The image takes
// no raycasts, so it never catches a tap.
engine::Image* backdrop(const std::string& name, GameObject& parent, const layout::Region& r) {
    auto* object = GameObject::Create(name, &parent);
    object->Transform().localPosition = {r.Center().x, r.Center().y, 0};
    object->Transform().sizeDelta = {r.width, r.height};
    auto* image = object->AddComponent<engine::Image>();
    image->SetRaycastTarget(false);
    return image;
}

// The clouds cross the sky behind the factory, each once per loop from its own starting place.
void clouds(GameObject& parent, ThemeManager& themes) {
    auto* root = GameObject::Create("Clouds", &parent);
    root->Transform().sizeDelta = {layout::kWidth, layout::kHeight};
    struct Cloud {
        float y, width, startX;
    };
    const Cloud cloudsAt[] = {{1700, 220, 120}, {1590, 170, 620}, {1470, 260, 980}};
    // The turning points lie 200 beyond each edge, more than half the widest cloud (130), so a
    // cloud is out of sight when it jumps.
    constexpr float kLength = 20, kLeft = -200, kRight = layout::kWidth + 200;
    auto clip = std::make_shared<engine::AnimationClip>("CloudsDrift", kLength, engine::WrapMode::Loop);
    for (int i = 0; i < 3; ++i) {
        const Cloud& c = cloudsAt[i];
        const std::string name = "Cloud" + std::to_string(i);
        auto* cloud = GameObject::Create(name, root);
        cloud->Transform().localPosition = {c.startX, c.y, 0};
        cloud->Transform().sizeDelta = {c.width, c.width / 2};
        auto* image = cloud->AddComponent<engine::Image>();
        image->SetSprite("cloud");
        image->SetColor({1, 1, 1, 0.9f});
        image->SetRaycastTarget(false);
        // The time to reach the right end at a speed of one full span per loop. With a width of
        // 1000, the first cloud has 1080 of 1400 to go, about 15.4 s; the remaining 4.6 s bring it
        // from -200 back to 120, so the loop closes without a jump.
        const float untilRight = (kRight - c.startX) / (kRight - kLeft) * kLength;
        // The track finds its cloud by the child's name under the animated root. The key 0.001 s
        // later makes the return to the left a jump instead of a glide.
        clip->AddTrack(name, AnimatedProperty::PositionX,
                       {{0, c.startX}, {untilRight, kRight}, {untilRight + 0.001f, kLeft}, {kLength, c.startX}});
    }
    auto* anim = root->AddComponent<engine::Animation>();
    anim->AddClip(clip);
    auto* drift = root->AddComponent<Clouds>();
    drift->Anim = anim;
    drift->AnimClip = clip;
    themes.RootClouds = root;
}

}  // namespace

void BuildBackground(GameObject& canvas, ThemeManager& themes) {
    auto* root = GameObject::Create("Background", &canvas);
    const float groundY = layout::kSurface.Top();
    themes.Background = backdrop("Sky", *root, {0, groundY, layout::kWidth, layout::kHeight - groundY});
    themes.BackgroundBottomOfGame = backdrop("Earth", *root, {0, 0, layout::kWidth, groundY});
    // The surface the road lies on, between the sky and the golden ant's path over the first stage.
    themes.Ground = backdrop("Ground", *root, {0, groundY, layout::kWidth, 24});
    // Built after the sky, so that the clouds draw over it.
    clouds(*root, themes);
}

}  // namespace content
