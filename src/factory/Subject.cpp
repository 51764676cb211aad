/*
 * One of several pictures is shown, and the root around it is scaled. Frame updates stay off
 * except while a shrink runs: SetSmallSize starts it, Update or PassFrames advances it through
 * shrinkStep, and stopShrinking ends it, whether it finished, was replaced or was dropped.
 */
#include "factory/Subject.h"

#include "core/GDAnts.h"
#include "core/QuillonRandom.h"
#include "engine/Math.h"
#include "engine/Time.h"

void Subject::Awake() {
    SetUpdating(false);
    if (auto* preview = _preview.get()) preview->gameObject().SetActive(false);
    if (_root) setScale(GDAnts::Data().SizeSubject);
}

void Subject::SetRandomVariant() {
    for (auto& variant : _variants) {
        if (variant) variant->gameObject().SetActive(false);
    }
    if (_variants.empty()) return;
    const int chosen = QuillonUtils::Random::Range(0, static_cast<int>(_variants.size()));
    if (auto* variant = _variants[chosen].get()) variant->gameObject().SetActive(true);
}

void Subject::SetPreview() {
    if (auto* preview = _preview.get()) preview->gameObject().SetActive(true);
    for (auto& variant : _variants) {
        if (variant) variant->gameObject().SetActive(false);
    }
}

void Subject::SetSmallSize(float time) {
    if (GDAnts::Data().SizeSubject <= 1.0f) return;
    stopShrinking();
    // Only a subject on the screen shrinks; one switched off meanwhile waits where it is.
    if (IsDestroyed() || !gameObject().ActiveInHierarchy()) return;
    auto* root = _root.get();
    _fromScale = root ? root->Transform().localScale.x : 1.0f;
    _shrinkTime = time;
    _shrunk = 0;
    _shrinkFrom = engine::Time::FrameCount();
    _shrinking = true;
    // This step applies the starting scale and counts the current frame's time, and Update skips
    // the same frame by comparing with _shrinkFrom, so that time is not added twice. A negative
    // time already ends the shrink here, hence the check on the next line.
    if (Enabled()) shrinkStep();
    if (_shrinking) SetUpdating(true);
}

void Subject::SetDefaultSize() {
    stopShrinking();
    setScale(GDAnts::Data().SizeSubject);
}

void Subject::OnDisable() {
    // Put away, the subject drops its shrink; merely switched off, it keeps it for when it is back on.
    if (Enabled()) stopShrinking();
}

void Subject::Update() {
    if (!_shrinking) {
        SetUpdating(false);
        return;
    }
    if (engine::Time::FrameCount() > _shrinkFrom) shrinkStep();
}

void Subject::PassFrames(long long frames) {
    for (long long i = 0; i < frames && _shrinking; ++i) shrinkStep();
}

void Subject::shrinkStep() {
    if (_shrunk > _shrinkTime) {
        setScale(1.0f);
        stopShrinking();
        return;
    }
    // Starting at 1.5 with a time of 0.5 s, the scale is 1.25 once 0.25 s have been counted. A
    // zero time goes straight to 1 and avoids the division.
    setScale(engine::Lerp(_fromScale, 1.0f, _shrinkTime > 0 ? static_cast<float>(_shrunk / _shrinkTime) : 1.0f));
    _shrunk += engine::Time::DeltaTime();
}

void Subject::stopShrinking() {
    _shrinking = false;
    SetUpdating(false);
}

void Subject::setScale(float k) {
    auto* root = _root.get();
    if (!root) return;
    auto& t = root->Transform();
    t.localScale = {k, k, k};
    // A root 100 high at scale 1.5 gains 50 in height and is raised by 25, which leaves its bottom
    // edge in place.
    t.localPosition = {0, t.Size().y / 2 * (k - 1), 0};
}
