#pragma once
// Base of everything a canvas draws: a colour, a flag saying whether the pointer can hit it, and a
// tint that buttons apply over the colour. Drawn over its rectangle (RectTransform) in tree order.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/DrawList.h"

namespace engine {

class Graphic : public Component {
public:
    ~Graphic() override;
    engine::Color Color() const { return _color; }
    void SetColor(engine::Color color) { _color = color; }
    // Whether the pointer can hit this graphic (and so reach the handlers of it and its parents).
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }
    // Multiplied over the colour when drawn; set by a Button on its target graphic.
    engine::Color Tint() const { return _tint; }
    void SetTint(engine::Color tint) { _tint = tint; }

    // Whether a point in canvas units lies inside the rectangle (rotation and scale included).
    bool Contains(Vec2 canvasPoint) const;

    // Appends this graphic's commands in window pixels; alpha is the canvas groups' product above it.
    virtual void Draw(std::vector<DrawCommand>& out, float alpha) const;

protected:
    // A command over the rectangle with the final colour, ready for a subclass to complete.
    DrawCommand rectCommand(float alpha) const;
    engine::Color finalColor(float alpha) const;
    // The rectangle in its own units, around the pivot.
    void localRect(Vec2& min, Vec2& max) const;
    // Places a command over part of the rectangle (local units), in window pixels.
    void setCorners(DrawCommand& command, Vec2 min, Vec2 max) const;

private:
    engine::Color _color{};
    engine::Color _tint{};
    bool _raycastTarget = true;
};

}  // namespace engine
