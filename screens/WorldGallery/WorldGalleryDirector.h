#pragma once
// WorldGalleryDirector: runs the world gallery on the scene's own parts. It finds the
// scene's camera, sky and scenery, instantiates a player car and an opponent from their
// vehicle templates on the start line and 60 zombies from the zombie template down the
// lanes, then every frame drives the cars on with the camera behind the player, fires the
// roof gun (bullet and muzzle-flash templates), lets bullets hit, hurt and kill zombies
// (impact sparks, the death explosion) and sends the dead back up the road, bursts
// "NovaLife" now and then, destroys every effect once it has stopped, turns to the next sky
// every SKY_SECONDS, and plays the race music and the game's effects one after another.

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "progression/SkyBoxType.h"

#include <string_view>
#include <vector>

class ChaseCamera;
class FieldScenery;
class ParticleEffect;
class WorldSky;
class ZombieLook;

class WorldGalleryDirector : public engine::Component {
public:
    static constexpr float SKY_SECONDS = 5.0f;        // s each sky is shown
    static constexpr float SPEED_MPS = 14.0f;         // m/s the cars cruise at
    static constexpr float SHOT_SECONDS = 0.2f;       // s between shots
    static constexpr float BULLET_SPEED_MPS = 120.0f; // m/s
    static constexpr float EFFECT_SECONDS = 1.5f;     // s between effects played
    static constexpr int ZOMBIES = 60;

    void Start() override;
    void Update() override;

    SkyBoxType CurrentSky() const { return sky; }
    int ShotsFired() const { return shots; }
    int Kills() const { return kills; }
    int LiveEffects() const { return static_cast<int>(effects.size()); }
    int LiveBullets() const { return static_cast<int>(bullets.size()); }
    int ZombieCount() const { return static_cast<int>(zombies.size()); }
    int VehicleCount() const { return static_cast<int>(vehicles.size()); }

private:
    void ShowSky(SkyBoxType next);
    void PlaceZombie(int index, float z);
    void SpawnEffect(std::string_view templatePath, const engine::Vector3& position);

    ChaseCamera* camera = nullptr;
    WorldSky* worldSky = nullptr;
    FieldScenery* scenery = nullptr;
    std::vector<engine::GameObject*> vehicles;  // player first; kept for the scene's life
    std::vector<ZombieLook*> zombies;           // never destroyed: the dead are moved on
    std::vector<engine::GameObject*> bullets;   // destroyed on a hit or out of range
    // Destroyed once stopped; the race's effect templates may also remove themselves.
    std::vector<engine::Handle<ParticleEffect>> effects;
    SkyBoxType sky = SkyBoxType::SUNSET;
    float runClock = 0.0f;
    float skyClock = 0.0f;
    float shotClock = 0.0f;
    float effectClock = 0.0f;
    float burstClock = 0.0f;
    int nextEffect = 0;
    int shots = 0;
    int kills = 0;
    unsigned rng = 12345u;
};
