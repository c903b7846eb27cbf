/*
 * Carries the state of the scene's enabled parts into one ChaseView and has it draw them. Update
 * copies sky and camera across, then advances the view by the frame time; Paint copies both again
 * and submits the parts between BeginFrame and EndFrame. Parts are looked up afresh on each call,
 * so no pointers to them are kept between frames.
 */
#include "presentation/world/ChaseViewPainter.h"

#include "engine/scene/World.h"
#include "presentation/world/BulletLook.h"
#include "presentation/world/ChaseCamera.h"
#include "presentation/world/FieldScenery.h"
#include "presentation/world/ParticleEffect.h"
#include "presentation/world/VehicleModel.h"
#include "presentation/world/WorldSky.h"
#include "presentation/world/ZombieLook.h"

namespace {

// Calls draw for every enabled part of kind T in the world.
template <typename T, typename F>
void ForEachIn(engine::World& world, F&& draw) {
    for (T* part : world.Enabled<T>().All()) draw(*part);
}

template <typename T>
T* FirstIn(engine::World& world) {
    return world.Enabled<T>().First();
}

}  // namespace

void ChaseViewPainter::Update() {
    engine::World& world = GetWorld();
    // The sky first, so rain that starts this frame already falls.
    if (const WorldSky* sky = FirstIn<WorldSky>(world); sky && sky->Sky() != view.Sky()) view.SetSky(sky->Sky());
    // With no enabled camera the view keeps its last pose, just as it keeps its last sky without a
    // WorldSky.
    if (const ChaseCamera* camera = FirstIn<ChaseCamera>(world)) camera->ApplyTo(view.camera);
    view.Update(GetWorld().GetClock().DeltaTime());
}

void ChaseViewPainter::Paint(engine::Renderer& renderer) {
    engine::World& world = GetWorld();
    // Sky and camera may have changed since Update, and BeginFrame paints the sky, so both must be
    // current before it.
    if (const WorldSky* sky = FirstIn<WorldSky>(world); sky && sky->Sky() != view.Sky()) view.SetSky(sky->Sky());
    if (const ChaseCamera* camera = FirstIn<ChaseCamera>(world)) camera->ApplyTo(view.camera);

    view.BeginFrame(renderer);
    ForEachIn<FieldScenery>(world, [&](FieldScenery& f) { view.DrawTrack(f.Track(), f.PoliceTapeShown()); });
    ForEachIn<VehicleModel>(world, [&](VehicleModel& v) {
        view.DrawVehicle(v.GetMesh(), v.GetTransform().Position(), v.GetTransform().Rotation(), v.Tint);
    });
    ForEachIn<ZombieLook>(world, [&](ZombieLook& z) {
        view.DrawZombie(z.GetTransform().Position(), z.HitPointFraction(), z.Variant, z.WalkPhaseSec(), z.ShowBar,
                       z.CursorAlpha);
    });
    ForEachIn<BulletLook>(world, [&](BulletLook& b) {
        view.DrawBullet(b.GetTransform().Position(), b.GetTransform().Forward(), b.TrailLengthM);
    });
    ForEachIn<ParticleEffect>(world, [&](ParticleEffect& e) {
        // A part may hold no system, and then there is nothing to draw.
        if (e.System()) view.DrawEffect(*e.System());
    });
    // Has to come before EndFrame, which fills the frame from what was submitted.
    view.DrawOwnContents();
    view.EndFrame(renderer);
}
