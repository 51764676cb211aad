#pragma once
// A small burst of sprite particles (coins flying out of a box): Emit(n) throws n particles from the
// object's pivot in a cone, they fall with gravity, shrink and fade over their lifetime. Runs on scaled
// time; never a raycast target. The random source is seeded, so a burst is the same every run.
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class ParticleBurst : public Graphic {
public:
    struct Settings {
        std::shared_ptr<const engine::Sprite> sprite;  // null: flat squares
        float speedMin = 400, speedMax = 900;          // canvas units per second
        float direction = 90;                          // degrees, 90 = up
        float spread = 60;                             // degrees of the whole cone
        float gravity = -2000;                         // canvas units per second squared, negative pulls down
        float lifetime = 1;                            // seconds
        float startSize = 48, endSize = 24;            // canvas units
        engine::Color startColor{1, 1, 1, 1};
        engine::Color endColor{1, 1, 1, 0};
    };

    ParticleBurst();
    Settings& Config() { return _settings; }
    const Settings& Config() const { return _settings; }
    void SetSeed(std::uint32_t seed) { _random.seed(seed); }

    void Emit(int count);
    void Clear() { _particles.clear(); }
    std::size_t ParticleCount() const { return _particles.size(); }

    void Draw(std::vector<DrawCommand>& out, float alpha) const override;

protected:
    // A burst with nothing in the air is left out of the frame loop until it emits again.
    void Update() override;
    // Nothing of the game reads a particle, so a fast-forward may pass frames of a burst in flight: they
    // are stepped as one by one when the frames are passed.
    long long FramesToPass() const override { return kEveryFrame; }
    void PassFrames(long long frames) override;

private:
    void step(float dt);
    struct Particle {
        Vec2 position;  // relative to the pivot, canvas units, not rotated with the object
        Vec2 velocity;
        float age = 0;
    };
    Settings _settings;
    std::vector<Particle> _particles;
    std::mt19937 _random{20240601u};
};

}  // namespace engine
