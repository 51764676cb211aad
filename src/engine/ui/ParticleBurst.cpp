/*
 * Simulates short-lived particles and draws each as one square command. Emit adds them and
 * switches updating on; Update or PassFrames then ages and moves them through step, and switches
 * updating off once the list is empty.
 */
#include "engine/ui/ParticleBurst.h"

#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

engine::Color mix(const engine::Color& a, const engine::Color& b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace

ParticleBurst::ParticleBurst() { SetRaycastTarget(false); }

void ParticleBurst::Emit(int count) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < count; ++i) {
        // The random offset runs from -0.5 to 0.5 of the spread, so direction 90 with spread 60
        // gives angles from 60 to 120 degrees.
        const float degrees = _settings.direction + (unit(_random) - 0.5f) * _settings.spread;
        const float speed = _settings.speedMin + (_settings.speedMax - _settings.speedMin) * unit(_random);
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        _particles.push_back({{}, {std::cos(radians) * speed, std::sin(radians) * speed}, 0});
    }
    if (!_particles.empty()) SetUpdating(true);
}

void ParticleBurst::Update() {
    step(static_cast<float>(Time::DeltaTime()));
    if (_particles.empty()) SetUpdating(false);
}

void ParticleBurst::PassFrames(long long frames) {
    const float dt = static_cast<float>(Time::DeltaTime());
    // Repeats single steps because one long step would land elsewhere: velocity changes between
    // moves. It stops early once the last particle has expired.
    for (long long frame = 0; frame < frames && !_particles.empty(); ++frame) step(dt);
    if (_particles.empty()) SetUpdating(false);
}

void ParticleBurst::step(float dt) {
    for (auto& p : _particles) {
        p.age += dt;
        // Gravity goes into the velocity before the move, so the order of these two lines shapes
        // the path.
        p.velocity.y += _settings.gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(_particles, [&](const Particle& p) { return p.age >= _settings.lifetime; });
}

void ParticleBurst::Draw(std::vector<DrawCommand>& out, float alpha) const {
    const Vec2 origin = transform().Position().xy();
    for (const auto& p : _particles) {
        // A lifetime of zero counts as fully aged, which avoids dividing by it.
        const float t = _settings.lifetime > 0 ? p.age / _settings.lifetime : 1;
        // Halfway through life, sizes 48 and 24 give 36, so half is 18.
        const float half = Lerp(_settings.startSize, _settings.endSize, t) / 2;
        const engine::Color base = finalColor(alpha);
        const engine::Color fade = mix(_settings.startColor, _settings.endColor, t);
        DrawCommand command;
        // Only the object's position is used, so its rotation and scale do not affect the
        // particles.
        const Vec2 c = origin + p.position;
        const Vec2 local[4] = {{-half, -half}, {-half, half}, {half, half}, {half, -half}};
        for (int i = 0; i < 4; ++i) command.corners[i] = Canvas::CanvasToScreen(c + local[i]);
        command.color = {base.r * fade.r, base.g * fade.g, base.b * fade.b, base.a * fade.a};
        command.sprite = _settings.sprite;
        if (command.color.a > 0) out.push_back(std::move(command));
    }
}

}  // namespace engine
