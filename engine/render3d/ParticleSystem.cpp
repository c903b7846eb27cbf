/*
 * Simulates a capped set of short-lived particles and draws them as camera-facing quads. Play and
 * Update decide how many are due and Emit creates them, while Update also moves, ages and removes
 * the living ones. Position, rotation and scale are applied at birth, so moving the emitter later
 * leaves earlier particles on their own paths.
 */
#include "engine/render3d/ParticleSystem.h"

#include "engine/render3d/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// A zero seed becomes 1, because the shifts and xors in Random01 would turn zero into zero for
// ever.
ParticleSystem::ParticleSystem(const ParticleSettings& s, std::uint32_t seed) : settings(s), rng(seed ? seed : 1u) {
    particles.reserve(static_cast<size_t>(std::max(0, settings.maxParticles)));
    if (settings.playOnAwake) Play();
}

float ParticleSystem::Random01() {
    rng ^= rng << 13;
    rng ^= rng >> 17;
    rng ^= rng << 5;
    // 24 bits fit a float exactly, so the result can be 0 but stays below 1.
    return static_cast<float>(rng & 0xFFFFFF) / static_cast<float>(0x1000000);
}

// Particles still alive are kept, and the burst is added to them as far as the cap allows.
void ParticleSystem::Play() {
    emitting = true;
    runSec = 0;
    emitDebt = 0;
    Emit(settings.burstCount);
}

void ParticleSystem::Stop(bool clear) {
    emitting = false;
    if (clear) particles.clear();
}

void ParticleSystem::Emit(int count) {
    const Vector3 axis = settings.direction.Normalized();
    // Two directions across the cone's axis.
    const Vector3 helper = std::fabs(axis.y) < 0.9f ? Vector3::Up() : Vector3::Right();
    const Vector3 side1 = axis.Cross(helper).Normalized();
    const Vector3 side2 = axis.Cross(side1);
    const float maxAngle = std::clamp(settings.spreadDeg, 0.0f, 180.0f) * std::numbers::pi_v<float> / 180.0f;
    for (int i = 0; i < count; ++i) {
        if (static_cast<int>(particles.size()) >= settings.maxParticles) return;
        // Uniform over the cone's cap: cos(angle) uniform between cos(max) and 1.
        const float cosA = 1.0f - Random01() * (1.0f - std::cos(maxAngle));
        // Rounding can push cosA * cosA slightly above 1, and the root of a negative number would
        // be NaN.
        const float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
        const float turn = 2.0f * std::numbers::pi_v<float> * Random01();
        const Vector3 dirLocal = axis * cosA + side1 * (sinA * std::cos(turn)) + side2 * (sinA * std::sin(turn));
        const float speed = settings.speedMin + (settings.speedMax - settings.speedMin) * Random01();
        const Vector3 offset{(Random01() - 0.5f) * settings.boxSize.x, (Random01() - 0.5f) * settings.boxSize.y,
                             (Random01() - 0.5f) * settings.boxSize.z};
        Particle p;
        p.position = position + rotation * (offset * scale);
        p.velocity = rotation * dirLocal * (speed * scale);
        p.ageSec = 0;
        p.lifetimeSec = settings.lifetimeMinSec + (settings.lifetimeMaxSec - settings.lifetimeMinSec) * Random01();
        p.size = scale;
        particles.push_back(p);
    }
}

void ParticleSystem::Update(float dt) {
    if (dt <= 0) return;
    for (Particle& p : particles) {
        p.ageSec += dt;
        p.velocity += settings.gravity * dt;
        // The floor at 0 stops a long step from reversing the motion: drag 5 with dt 0.3 would
        // give a factor of -0.5.
        if (settings.drag > 0) p.velocity *= std::max(0.0f, 1.0f - settings.drag * dt);
        p.position += p.velocity * dt;
    }
    // Runs before Emit so that the dead free their places under the cap. Newborn particles start
    // moving at the next Update.
    std::erase_if(particles, [](const Particle& p) { return p.ageSec >= p.lifetimeSec; });
    if (!emitting) return;
    const float before = runSec;
    runSec += dt;
    float emitSpan = dt;
    if (!settings.looping && runSec >= settings.durationSec) {
        // Only the part of the step inside the run emits: with a duration of 1, a step of 0.25
        // from 0.9 counts as 0.1.
        emitSpan = std::max(0.0f, settings.durationSec - before);
        emitting = false;
    }
    emitDebt += settings.ratePerSec * emitSpan;
    // At the end of a run the owed fraction is rounded, so float steps never lose the last one.
    const int count = emitting ? static_cast<int>(emitDebt) : static_cast<int>(std::lround(emitDebt));
    // The fraction carries over: 30 a second with dt 0.05 owes 1.5, emits 1, then owes 2 at the
    // next step. Particles refused by the cap are not owed again.
    emitDebt -= static_cast<float>(count);
    Emit(count);
    if (settings.looping && runSec >= settings.durationSec) {
        // Keeps the overshoot, so the loop's timing does not drift. A step spanning several runs
        // still gives one burst.
        runSec = std::fmod(runSec, settings.durationSec);
        Emit(settings.burstCount);
    }
}

void ParticleSystem::Draw(WorldRenderer& world) const {
    const Camera3D& cam = world.Camera();
    const Vector3 camRight = cam.Right();
    const Vector3 camUp = cam.Up();
    for (const Particle& p : particles) {
        const float t = std::clamp(p.ageSec / p.lifetimeSec, 0.0f, 1.0f);
        const Color c = Color::Lerp(settings.colorStart, settings.colorEnd, t);
        if (c.a <= 0.01f) continue;
        const float size = (settings.sizeStart + (settings.sizeEnd - settings.sizeStart) * t) * p.size;
        if (settings.streak) {
            // A thin quad from the particle back along its motion, turned to face the camera.
            const Vector3 tail = p.position - p.velocity * settings.streakSec;
            const Vector3 along = p.position - tail;
            Vector3 across = along.Cross(p.position - cam.position).Normalized() * (size * 0.5f);
            // Motion straight along the line of sight leaves no usable sideways direction, so the
            // camera's right is used. The limit is on the squared length, which means a half width
            // under 0.00001 also ends up here.
            if (across.SqrMagnitude() < 1e-10f) across = camRight * (size * 0.5f);
            world.DrawQuad(tail - across, tail + across, p.position + across, p.position - across, c);
        } else {
            const Vector3 r = camRight * (size * 0.5f);
            const Vector3 u = camUp * (size * 0.5f);
            world.DrawQuad(p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u, c);
        }
    }
}

}  // namespace engine
