/*
 * Holds the contents of a view from behind a target, advances their animation and draws them as
 * one frame. SetSky, SetStage, AddVehicle and SpawnEffect fill it, and Update moves particles and
 * walk phases on. Drawing goes through one shared world renderer: BeginFrame paints the sky and
 * opens it with the camera and lighting, the Draw calls submit to it, and EndFrame rasterizes and
 * presents, so submissions must fall between the two.
 */
#include "presentation/world/ChaseView.h"

#include "engine/render/Renderer.h"
#include "presentation/world/VehicleMeshBuilder.h"
#include "presentation/world/WorldEffects.h"
#include "presentation/world/ZombieFigure.h"

#include <algorithm>

using engine::Color;
using engine::Vector3;

ChaseView::ChaseView() {
    camera.fieldOfViewDeg = 60.0f;
    SetSky(SkyBoxType::SUNSET);
    SetStage("Field_Suburb", 400.0f);
    bulletMesh.AddBox({0, 0, 0}, {0.12f, 0.12f, 0.5f}, {1.0f, 0.9f, 0.4f});
    for (auto& t : bulletMesh.triangles) t.emissive = true;
    FollowFrom({TrackScenery::PLAYER_LANE_X, 0.5f, 0.0f});
}

void ChaseView::SetSky(SkyBoxType type) {
    look = SkyBoxLook::For(type);
    sky = type;
    if (look.rain) {
        // Rain already falling is kept, so going from one rainy sky to another does not restart
        // it.
        if (!rain) {
            rain = std::make_unique<engine::ParticleSystem>(WorldEffects::Rain(), 4242);
            // Let it fall for a second first, so a stage opens in rain rather than under it.
            rain->SetPosition(camera.position + Vector3{0.0f, 8.0f, 22.0f});
            for (int i = 0; i < 60; ++i) rain->Update(1.0f / 60.0f);
        }
    } else {
        rain.reset();
    }
}

void ChaseView::SetStage(std::string_view fieldId, float finishZ, float trackEndZ) {
    // Build takes the track's end before the finish, the reverse of this function's order.
    track = TrackScenery::Build(fieldId, trackEndZ, finishZ);
    policeTapeVisible = true;
}

int ChaseView::AddVehicle(const VehicleLooks& model, const Vector3& position) {
    vehicles.push_back({model, VehicleMeshBuilder::Build(model), position, {}});
    return static_cast<int>(vehicles.size()) - 1;
}

void ChaseView::FollowFrom(const Vector3& target) {
    camera.position = target + CAMERA_OFFSET_POS;
    camera.rotation = engine::Quaternion::Euler(CAMERA_PITCH_DEG, 0.0f, 0.0f);
}

engine::ParticleSystem& ChaseView::SpawnEffect(const engine::ParticleSettings& settings, const Vector3& position,
                                               float scale, const engine::Quaternion& rotation) {
    // Posed before it plays, so its first burst leaves from the right place; an effect
    // spawned here is meant to be seen now, even one whose settings wait to be played.
    engine::ParticleSettings posed = settings;
    posed.playOnAwake = false;
    // The seed changes with each spawn, so effects with the same settings need not scatter alike.
    auto ps = std::make_unique<engine::ParticleSystem>(posed, ++effectSeed * 7919u);
    ps->SetPosition(position);
    ps->SetRotation(rotation);
    ps->SetScale(scale);
    ps->Play();
    effects.push_back(std::move(ps));
    // The reference survives growth of the list, since each effect sits in its own allocation, but
    // Update destroys an effect once it has stopped, so callers must not keep it past that.
    return *effects.back();
}

void ChaseView::Update(float dt) {
    for (auto& e : effects) e->Update(dt);
    std::erase_if(effects, [](const auto& e) { return e->HasStopped(); });
    if (rain) {
        // The rain falls in a box that rides ahead of the camera.
        rain->SetPosition(camera.position + Vector3{0.0f, 8.0f, 22.0f});
        rain->Update(dt);
    }
    for (Zombie& z : zombies) z.walkPhaseSec += dt;
}

void ChaseView::Draw(engine::Renderer& renderer) {
    BeginFrame(renderer);
    DrawTrack(track, policeTapeVisible);
    DrawOwnContents();
    EndFrame(renderer);
}

void ChaseView::BeginFrame(engine::Renderer& renderer) {
    camera.viewportSize = renderer.CanvasSize();
    // Set before the sky is painted and the world begun, as both take this camera. The view ends
    // where the fog does.
    camera.farPlane = look.lighting.fogEndM;
    frame.Resize(static_cast<int>(camera.viewportSize.x + 0.5f), static_cast<int>(camera.viewportSize.y + 0.5f));
    // Straight into the frame where it is shown: the sky below covers every pixel first.
    frame.DrawOnto(renderer, camera.viewportOrigin);
    // The sky covers the whole view, so only depth needs clearing under it.
    frame.ClearDepth();
    skyPainter.Paint(frame, camera, look.sky);
    world.Begin(camera, look.lighting);
}

void ChaseView::DrawTrack(const TrackScenery& t, bool policeTape) {
    for (const auto& piece : t.ground)
        world.DrawMesh(piece.mesh, piece.center, {}, Vector3::One(), Color::White(), engine::WorldRenderer::Layer::Ground);
    for (const auto& piece : t.scenery) world.DrawMesh(piece.mesh, piece.center);
    // A negative finishZ means a track without a finish, so neither posts nor tape are drawn.
    if (t.finishZ >= 0) {
        world.DrawMesh(t.finishPosts.mesh, t.finishPosts.center);
        if (policeTape) world.DrawMesh(t.policeTape.mesh, t.policeTape.center);
    }
}

void ChaseView::DrawOwnContents() {
    for (const Vehicle& v : vehicles) DrawVehicle(v.mesh, v.position, v.rotation);
    // Health is passed as a fraction, 30 of 120 giving 0.25; a maximum of 0 gives 0 instead of a
    // division by zero.
    for (const Zombie& z : zombies)
        DrawZombie(z.position, z.maxHp > 0 ? z.hp / z.maxHp : 0.0f, z.variant, z.walkPhaseSec);
    for (const Bullet& b : bullets) DrawBullet(b.position, b.velocity.Normalized());
    for (const auto& e : effects) DrawEffect(*e);
}

void ChaseView::DrawVehicle(const engine::Mesh& mesh, const Vector3& position, const engine::Quaternion& rotation,
                            const engine::Color& tint) {
    world.DrawMesh(mesh, position, rotation, Vector3::One(), tint);
}

void ChaseView::DrawZombie(const Vector3& feet, float hpFraction, int variant, float walkPhaseSec, bool showBar,
                           float cursorAlpha) {
    ZombieFigure::Draw(world, feet, hpFraction, variant, walkPhaseSec, showBar, cursorAlpha);
}

void ChaseView::DrawBullet(const Vector3& position, const Vector3& dir, float trailM) {
    // Turn the tracer along its flight, and leave a fading trail behind it.
    const Vector3 flat{dir.x, 0, dir.z};
    // Yaw comes from the ground direction: flight along +x gives atan2(1, 0), which is 90 degrees.
    // Straight up or down there is no heading, so yaw stays 0.
    const float yawDeg = flat.SqrMagnitude() > 1e-6f ? std::atan2(dir.x, dir.z) * 57.29578f : 0.0f;
    world.DrawMesh(bulletMesh, position, engine::Quaternion::Euler(0.0f, yawDeg, 0.0f));
    if (trailM <= 0.0f) return;
    const Vector3 tail = position - dir * trailM;
    // Perpendicular to both the flight and the line of sight, so the strip turns its face to the
    // camera; 0.06 to each side makes it 0.12 wide.
    const Vector3 across = dir.Cross(position - camera.position).Normalized() * 0.06f;
    world.DrawQuad(tail - across, tail + across, position + across, position - across, {1.0f, 0.8f, 0.3f, 0.5f});
}

void ChaseView::DrawEffect(const engine::ParticleSystem& effect) { effect.Draw(world); }

void ChaseView::EndFrame(engine::Renderer& renderer) {
    // Rain goes in after the other contents but before the count, so lastTriangles includes it.
    if (rain) rain->Draw(world);
    lastTriangles = world.SubmittedTriangles();
    world.Rasterize(frame);
    frame.Present(renderer, camera.viewportOrigin);
}
