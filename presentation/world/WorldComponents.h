#pragma once
// Registers the world view's scene components by name for templates and scene files:
// "ChaseCamera", "ChaseViewPainter", "VehicleModel", "ZombieLook", "BulletLook",
// "ParticleEffect", "ParticleAutoDestroy", "FieldScenery" and "WorldSky". Call once at
// start-up, after the engine's own (safe to repeat).

void RegisterWorldComponents();
