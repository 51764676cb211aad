/*
 * Turns an image into at most one draw command: the base class supplies rectangle and colour, then
 * aspect fitting, sprite, corner radius and fill are added on top.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace engine {

void Image::SetSprite(const std::string& name) { _sprite = SpriteLibrary::Find(name); }

void Image::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Image::Draw(std::vector<DrawCommand>& out, float alpha) const {
    DrawCommand command = rectCommand(alpha);
    // An image that would show nothing adds no command.
    if (command.color.a <= 0 || _fillAmount <= 0) return;
    if (_preserveAspect && _sprite && _sprite->width > 0 && _sprite->height > 0) {
        Vec2 min, max;
        localRect(min, max);
        const Vec2 size = max - min;
        const float aspect = static_cast<float>(_sprite->width) / static_cast<float>(_sprite->height);
        // The tighter side decides: a square sprite in a 200 x 100 rectangle has 2 > 1, so the
        // height rules and it becomes 100 x 100.
        Vec2 fitted = size.x / size.y > aspect ? Vec2{size.y * aspect, size.y} : Vec2{size.x, size.x / aspect};
        const Vec2 centre = (min + max) * 0.5f;
        setCorners(command, centre - fitted * 0.5f, centre + fitted * 0.5f);
    }
    command.sprite = _sprite;
    // The corners are already in window pixels, so the radius is scaled to match.
    command.cornerRadius = _cornerRadius * Canvas::ScaleFactor();
    command.fillMethod = _fillMethod;
    command.fillAmount = _fillAmount;
    command.fillFromEnd = _fillFromEnd;
    out.push_back(std::move(command));
}

}  // namespace engine
