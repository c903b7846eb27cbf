#pragma once
// ParticleSystem: a small emitter of short-lived coloured dots and streaks: muzzle flashes,
// bullet impacts, explosions, the perfect-shift burst, rain. Settings (what a template
// describes) are a plain struct apart from the running state. A system plays for its
// duration (or loops), emits a burst at the start and/or a steady rate, and moves its
// particles in world space, so a flash left behind by a moving car stays where it fired.
// After Stop() (or the end of a non-looping run) it emits nothing more; once the last
// particle has faded HasStopped() is true, which is what an auto-destroy component waits
// for. Deterministic for a given seed; stepped with the frame time it is given.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Color.h"

#include <cstdint>
#include <vector>

namespace engine {

class WorldRenderer;

struct ParticleSettings {
    float durationSec = 1.0f;          // s of emission, > 0
    bool looping = false;              // emit again and again until stopped
    bool playOnAwake = true;           // starts playing when created
    int burstCount = 0;                // particles emitted at the start of every run
    float ratePerSec = 0.0f;           // particles per second while emitting
    float lifetimeMinSec = 0.5f;       // s
    float lifetimeMaxSec = 1.0f;       // s, >= min
    float speedMin = 1.0f;             // m/s
    float speedMax = 2.0f;             // m/s
    Vector3 direction{0.0f, 1.0f, 0.0f};  // emitter space, the cone's axis
    float spreadDeg = 180.0f;          // half angle of the emission cone, [0, 180]
    Vector3 boxSize;                   // m, emission volume (zero: a point)
    Vector3 gravity;                   // m/s², world
    float drag = 0.0f;                 // 1/s, velocity lost per second
    float sizeStart = 0.3f;            // m
    float sizeEnd = 0.1f;              // m
    Color colorStart = Color::White();
    Color colorEnd = Color::White().WithAlpha(0.0f);
    bool streak = false;               // drawn as a line along the velocity (rain, sparks)
    float streakSec = 0.03f;           // s of motion a streak shows
    int maxParticles = 400;            // live particles at most
};

class ParticleSystem {
public:
    struct Particle {
        Vector3 position;  // m, world
        Vector3 velocity;  // m/s
        float ageSec;
        float lifetimeSec;
        float size;        // scale factor of the system when emitted
    };

    explicit ParticleSystem(const ParticleSettings& settings, std::uint32_t seed = 1);

    const ParticleSettings& Settings() const { return settings; }

    // Starts a run from the beginning (a new burst); particles already alive go on.
    void Play();
    // Ends emission; existing particles live out their time unless clear is set.
    void Stop(bool clear = false);
    void Clear() { particles.clear(); }
    void Update(float dtSec);

    bool IsEmitting() const { return emitting; }
    bool IsAlive() const { return emitting || !particles.empty(); }
    // Neither emitting nor showing anything: safe to destroy.
    bool HasStopped() const { return !IsAlive(); }

    // Emitter pose and uniform scale (sizes, speeds and the emission box scale with it).
    void SetPosition(const Vector3& p) { position = p; }
    void SetRotation(const Quaternion& r) { rotation = r; }
    void SetScale(float s) { scale = s; }
    float Scale() const { return scale; }
    const Vector3& Position() const { return position; }

    void Draw(WorldRenderer& world) const;
    const std::vector<Particle>& Particles() const { return particles; }

private:
    void Emit(int count);
    float Random01();

    ParticleSettings settings;
    std::vector<Particle> particles;
    Vector3 position;
    Quaternion rotation;
    float scale = 1.0f;
    bool emitting = false;
    float runSec = 0.0f;
    float emitDebt = 0.0f;  // fractional particles owed by the rate
    std::uint32_t rng;
};

}  // namespace engine
