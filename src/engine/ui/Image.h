#pragma once
// A picture from the SpriteLibrary, or a flat colour panel when it has none. A fill amount below 1
// shows only part of it (level bars, timers); a corner radius rounds a panel.
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
public:
    const std::shared_ptr<const engine::Sprite>& Sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<const engine::Sprite> sprite) { _sprite = std::move(sprite); }
    // Looks the picture up by name; an unknown name leaves the image a flat colour.
    void SetSprite(const std::string& name);

    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);  // clamped to 0..1
    engine::FillMethod FillMethod() const { return _fillMethod; }
    void SetFillMethod(engine::FillMethod method) { _fillMethod = method; }
    // False fills from the left (or bottom, or 12 o'clock clockwise), true from the other end.
    bool FillFromEnd() const { return _fillFromEnd; }
    void SetFillFromEnd(bool fromEnd) { _fillFromEnd = fromEnd; }

    float CornerRadius() const { return _cornerRadius; }  // canvas units
    void SetCornerRadius(float radius) { _cornerRadius = radius; }
    // Shrinks the drawn rectangle to the sprite's aspect ratio, centred.
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }

    void Draw(std::vector<DrawCommand>& out, float alpha) const override;

private:
    // Small to large, so that the flags fill what the base leaves over: a column holds thousands.
    bool _fillFromEnd = false;
    bool _preserveAspect = false;
    engine::FillMethod _fillMethod = engine::FillMethod::Horizontal;
    float _fillAmount = 1;
    float _cornerRadius = 0;
    std::shared_ptr<const engine::Sprite> _sprite;
};

}  // namespace engine
