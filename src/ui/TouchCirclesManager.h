#pragma once
// A pool of ten ripple circles made from a hidden template; each touch shows one for two seconds. When
// all ten are showing, a further touch leaves no ripple.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"

class TouchCirclesManager : public engine::Component {
public:
    static constexpr int kCircles = 10;
    static constexpr double kSecondsShown = 2;

    // The live manager, if any.
    static TouchCirclesManager* Instance();

    // Scene wiring: the template ripple (a template object, so that copies can be built from it).
    engine::Ref<engine::Animator> _prefCircle;

    // Shows a ripple at a world position (canvas units).
    void ShowCircle(engine::Vec2 worldPosition);
    const std::vector<engine::Ref<engine::GameObject>>& Circles() const { return _circles; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine toHideCircle(engine::Ref<engine::GameObject> circle);
    std::vector<engine::Ref<engine::GameObject>> _circles;
};
