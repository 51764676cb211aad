#pragma once
// The square zone of the game scene: fitted between two markers beside the level-up and offline-earnings
// windows, hidden until TryShowSquare() has a creative to show, then faded in.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class SquareController;
namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

class WrpZandrilCPSquare : public engine::Component {
public:
    // Scene settings: the container that receives the zone, the markers of the space it may fill, and the
    // zone itself (built by the scene under the container).
    engine::Ref<engine::GameObject> _cont;
    engine::Ref<engine::GameObject> _top;
    engine::Ref<engine::GameObject> _bottom;
    float _maxScale = 1.2f;
    engine::Ref<SquareController> _currentSquare;

    void TryShowSquare();
    void Hide();
    void udpateRect();
    bool IsVisible() const;

protected:
    void Start() override;

private:
    void setVisible(bool visible);
    engine::Routine crtTryToShowSqaure();
    engine::Routine crtSetVisible();

    engine::Ref<engine::CanvasGroup> _canvasGroup;
};
