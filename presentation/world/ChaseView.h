#pragma once
// ChaseView: the race as the player sees it: the sky, the stage's road and scenery, the two
// vehicles, the zombies with their hit-point bars, bullets with their trails, particle
// effects and, under a rain sky, rain. The race (or the gallery, or a test) owns one, sets
// what is where each frame, steps it with the frame time and draws it onto the renderer
// before the UI. It owns its meshes and effects; vehicles are registered once by model and
// then only moved.

#include "engine/math/Quaternion.h"
#include "engine/render3d/Camera3D.h"
#include "engine/render3d/FrameRasterizer.h"
#include "engine/render3d/ParticleSystem.h"
#include "engine/render3d/SkyPainter.h"
#include "engine/render3d/WorldRenderer.h"
#include "presentation/world/SkyBoxLook.h"
#include "presentation/world/TrackScenery.h"
#include "presentation/world/VehicleLooks.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Renderer;
}

class ChaseView {
public:
    // The chase pose behind a vehicle (camera position relative to it, and its pitch).
    static constexpr engine::Vector3 CAMERA_OFFSET_POS{0.0f, 10.52f, -16.91f};
    static constexpr float CAMERA_PITCH_DEG = 15.53f;

    struct Vehicle {
        VehicleLooks model;
        engine::Mesh mesh;
        engine::Vector3 position;      // m, world, ground contact
        engine::Quaternion rotation;
    };
    struct Zombie {
        engine::Vector3 position;  // m, feet
        float hp = 3.0f;
        float maxHp = 3.0f;        // > 0
        int variant = 0;
        float walkPhaseSec = 0.0f;
    };
    struct Bullet {
        engine::Vector3 position;  // m
        engine::Vector3 velocity;  // m/s
    };

    ChaseView();

    void SetSky(SkyBoxType sky);
    SkyBoxType Sky() const { return sky; }
    const SkyBoxLook& Look() const { return look; }
    void SetStage(std::string_view fieldId, float finishZ, float trackEndZ = 1200.0f);
    void SetPoliceTapeVisible(bool visible) { policeTapeVisible = visible; }

    // Vehicles: index of the added one.
    int AddVehicle(const VehicleLooks& model, const engine::Vector3& position);
    Vehicle& GetVehicle(int index) { return vehicles.at(static_cast<size_t>(index)); }
    int VehicleCount() const { return static_cast<int>(vehicles.size()); }

    std::vector<Zombie> zombies;
    std::vector<Bullet> bullets;
    engine::Camera3D camera;

    // Puts the camera at the chase pose behind a point (a vehicle's position).
    void FollowFrom(const engine::Vector3& target);

    // An effect at a pose, stepped and drawn until it has stopped, then dropped. The
    // returned system stays valid until then (the caller may stop or scale it).
    engine::ParticleSystem& SpawnEffect(const engine::ParticleSettings& settings, const engine::Vector3& position,
                                        float scale = 1.0f, const engine::Quaternion& rotation = {});
    int LiveEffectCount() const { return static_cast<int>(effects.size()); }
    const engine::ParticleSystem* Rain() const { return rain.get(); }

    // Steps effects, rain and zombie walk cycles.
    void Update(float dtSec);
    // One frame of the view's own contents: BeginFrame, its track, vehicles, zombies,
    // bullets and effects, then EndFrame.
    void Draw(engine::Renderer& renderer);

    // A frame in parts, for a caller that brings contents of its own (the scene painter):
    // BeginFrame paints the sky and opens the world, the Draw* calls submit, EndFrame adds
    // the rain, fills the frame and puts it on the renderer.
    void BeginFrame(engine::Renderer& renderer);
    void DrawTrack(const TrackScenery& track, bool policeTape);
    void DrawOwnContents();
    void DrawVehicle(const engine::Mesh& mesh, const engine::Vector3& position, const engine::Quaternion& rotation,
                     const engine::Color& tint = engine::Color::White());
    // cursorAlpha: the tutorial's blinking marker over the bar (0-1), < 0 for none.
    void DrawZombie(const engine::Vector3& feet, float hpFraction, int variant, float walkPhaseSec, bool showBar = true,
                    float cursorAlpha = -1.0f);
    // A tracer at position flying along direction, with a trail trailM long behind it.
    void DrawBullet(const engine::Vector3& position, const engine::Vector3& direction, float trailM = 3.0f);
    void DrawEffect(const engine::ParticleSystem& effect);
    void EndFrame(engine::Renderer& renderer);
    // The world's triangles of the last Draw (tests, benchmark).
    int LastTriangleCount() const { return lastTriangles; }

private:
    SkyBoxType sky = SkyBoxType::SUNSET;
    SkyBoxLook look;
    TrackScenery track;
    bool policeTapeVisible = true;
    std::vector<Vehicle> vehicles;
    std::vector<std::unique_ptr<engine::ParticleSystem>> effects;
    std::unique_ptr<engine::ParticleSystem> rain;
    engine::SkyPainter skyPainter;
    engine::WorldRenderer world;
    engine::FrameRasterizer frame;
    engine::Mesh bulletMesh;
    std::uint32_t effectSeed = 1;
    int lastTriangles = 0;
};
