#pragma once
// Registers the race's stage pieces by name for templates and scene files: "StageBuilder",
// "ZombieController", "BulletInfo" and "MarroProjectileScript"; and the vehicle run test's
// "VehicleRunTestManager".
// Call once at start-up, after the world view's own (safe to repeat).

void RegisterStageComponents();
