/*
 * Fits the square zone into the scene and fills it once the cross-promotion wrapper holds a
 * creative. TryShowSquare() starts a routine that polls for the creative, has the wrapper put it
 * into the zone, and then starts a second routine that makes the zone visible. Hide() stops both.
 * Start() has to run first, as it finds or adds the canvas group that visibility is set through.
 */
#include "ads/WrpZandrilCPSquare.h"

#include <algorithm>
#include <cmath>

#include "ads/SDKs.h"
#include "ads/WrpZandrilCP.h"
#include "crosspromo/SquareController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/CanvasGroup.h"

void WrpZandrilCPSquare::Start() {
    _canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
    if (!_canvasGroup) _canvasGroup = gameObject().AddComponent<engine::CanvasGroup>();
    udpateRect();
    Hide();
}

void WrpZandrilCPSquare::udpateRect() {
    if (!_currentSquare) return;
    engine::GameObject& zone = _currentSquare->gameObject();
    if (_cont) zone.SetParent(_cont.get());
    zone.Transform().localPosition = {0, 0, 0};
    const float height = zone.Transform().sizeDelta.y;
    if (!_top || !_bottom || height <= 0) return;
    const float space = std::fabs(_top->Transform().localPosition.y - _bottom->Transform().localPosition.y);
    // Markers at y 300 and -100 leave a space of 400: a zone 500 high is scaled to 0.8, while one
    // 200 high would get 2 and is held to _maxScale.
    _currentSquare->ScaleSquare(std::min(_maxScale, space / height));
}

void WrpZandrilCPSquare::Hide() {
    StopRoutine("crtTryToShowSqaure");
    if (_currentSquare) _currentSquare->gameObject().SetActive(false);
    setVisible(false);
}

bool WrpZandrilCPSquare::IsVisible() const {
    return _canvasGroup && _canvasGroup->Alpha() > 0 && _currentSquare && _currentSquare->gameObject().ActiveSelf();
}

void WrpZandrilCPSquare::setVisible(bool visible) {
    if (!_canvasGroup) return;
    StopRoutine("crtSetVisible");
    if (visible) {
        StartRoutine("crtSetVisible", crtSetVisible());
    } else {
        _canvasGroup->SetAlpha(0);
    }
}

engine::Routine WrpZandrilCPSquare::crtSetVisible() {
    // The zone stays at alpha 0 during the wait and then goes to 1 in one step.
    co_await engine::WaitForSeconds(0.3f);
    _canvasGroup->SetAlpha(1);
}

void WrpZandrilCPSquare::TryShowSquare() {
    engine::Log::Debug("WrpZandrilCPSquare>> TryShowSquare A");
    auto* sdk = SDKs::Instance();
    if (!sdk || !sdk->CP()) return;
    // Stopping the earlier routine keeps a single poll running when this is called repeatedly.
    StopRoutine("crtTryToShowSqaure");
    StartRoutine("crtTryToShowSqaure", crtTryToShowSqaure());
}

engine::Routine WrpZandrilCPSquare::crtTryToShowSqaure() {
    while (SDKs::Instance() && SDKs::Instance()->CP() && !SDKs::Instance()->CP()->IsSquareReady()) {
        co_await engine::WaitForSeconds(0.1f);
    }
    // Looked up again because the facade may have gone while the routine slept, which also ends
    // the loop.
    WrpZandrilCP* cp = SDKs::Instance() ? SDKs::Instance()->CP() : nullptr;
    if (!cp || !_currentSquare) co_return;
    engine::Log::Debug("WrpZandrilCPSquare>> TryShowSquare B");
    _currentSquare->gameObject().SetActive(false);
    _currentSquare->gameObject().SetActive(true);
    cp->ShowSquareAd(*_currentSquare);
    setVisible(true);
}
