#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace engine {

// A button that left its tint on this graphic goes back to tinting whatever it tints now. A graphic that
// goes without being destroyed in the world goes with the world itself, at exit.
Graphic::~Graphic() {
    if (IsDestroyed()) Button::GraphicChanged(*this);
}

void Graphic::localRect(Vec2& min, Vec2& max) const {
    const RectTransform& t = transform();
    const Vec2 size = t.Size();
    min = {-t.pivot.x * size.x, -t.pivot.y * size.y};
    max = min + size;
}

bool Graphic::Contains(Vec2 canvasPoint) const {
    Vec2 min, max;
    localRect(min, max);
    const Vec2 p = transform().InverseTransformPoint(canvasPoint);
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
}

engine::Color Graphic::finalColor(float alpha) const {
    return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a * alpha};
}

void Graphic::setCorners(DrawCommand& command, Vec2 min, Vec2 max) const {
    const RectTransform& t = transform();
    const Vec2 local[4] = {{min.x, min.y}, {min.x, max.y}, {max.x, max.y}, {max.x, min.y}};
    for (int i = 0; i < 4; ++i) command.corners[i] = Canvas::CanvasToScreen(t.TransformPoint(local[i]));
    command.rotation = -t.WorldRotation();  // counter-clockwise with y up is clockwise with y down
}

DrawCommand Graphic::rectCommand(float alpha) const {
    DrawCommand command;
    Vec2 min, max;
    localRect(min, max);
    setCorners(command, min, max);
    command.color = finalColor(alpha);
    return command;
}

void Graphic::Draw(std::vector<DrawCommand>& out, float alpha) const {
    DrawCommand command = rectCommand(alpha);
    if (command.color.a > 0) out.push_back(std::move(command));
}

}  // namespace engine
