#include "factory/Subject.h"

#include "core/GDAnts.h"
#include "core/QuillonRandom.h"
#include "engine/Math.h"
#include "engine/Time.h"

void Subject::Awake() {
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
    StopRoutine("toSmallSize");
    StartRoutine("toSmallSize", toSmallSize(time));
}

void Subject::SetDefaultSize() {
    StopRoutine("toSmallSize");
    setScale(GDAnts::Data().SizeSubject);
}

void Subject::setScale(float k) {
    auto* root = _root.get();
    if (!root) return;
    auto& t = root->Transform();
    t.localScale = {k, k, k};
    t.localPosition = {0, t.Size().y / 2 * (k - 1), 0};
}

engine::Routine Subject::toSmallSize(float time) {
    auto* root = _root.get();
    const float s0 = root ? root->Transform().localScale.x : 1.0f;
    double elapsed = 0;
    while (elapsed <= time) {
        if (Enabled()) {
            setScale(engine::Lerp(s0, 1.0f, time > 0 ? static_cast<float>(elapsed / time) : 1.0f));
            elapsed += engine::Time::DeltaTime();
        }
        co_await engine::NextFrame();
    }
    setScale(1.0f);
}
