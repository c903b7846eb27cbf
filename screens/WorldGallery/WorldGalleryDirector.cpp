/*
 * Advances a self-playing road scene entirely inside one Update. Start looks up the scene's parts
 * and fills the lists of cars and zombies; Update does nothing without the camera and both cars.
 * The order within a frame matters: the cars move and the scene wraps first, then the player's
 * position is read once, and camera, gun, bullets and zombie placement work from that value.
 * Zombies are reused by index through PlaceZombie, while bullets and effects are created and
 * destroyed.
 */
#include "screens/WorldGallery/WorldGalleryDirector.h"

#include "game/GameContext.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "presentation/AudioManager.h"
#include "presentation/world/ChaseCamera.h"
#include "presentation/world/FieldScenery.h"
#include "presentation/world/ParticleEffect.h"
#include "presentation/world/TrackScenery.h"
#include "presentation/world/WorldSky.h"
#include "presentation/world/ZombieLook.h"
#include "vehiclephysics/components/VehicleController.h"

#include <cmath>
#include <string>

using engine::Vector3;

namespace {

constexpr float START_Z = 0.0f;
constexpr float WRAP_Z = 900.0f;      // m: past this everything moves back to the start
// The farthest a zombie is placed is 250 + 45 m ahead of a player at 900 m, so at 1195 m, just
// short of this value.
constexpr float TRACK_END_Z = 1200.0f;
constexpr const char* ZOMBIE_TEMPLATE = "Prefabs/WorldGallery/Zombie";
constexpr const char* BULLET_TEMPLATE = "Prefabs/WorldGallery/Bullet";

const char* FieldFor(SkyBoxType sky) {
    switch (sky) {
        case SkyBoxType::NIGHT: return "Field_Downtown";
        case SkyBoxType::RAIN: return "Field_Highway";
        default: return "Field_Suburb";
    }
}

}  // namespace

void WorldGalleryDirector::Start() {
    engine::World& world = GetWorld();
    camera = world.FindObjectOfType<ChaseCamera>();
    worldSky = world.FindObjectOfType<WorldSky>();
    scenery = world.FindObjectOfType<FieldScenery>();
    if (!camera || !worldSky || !scenery) {
        engine::Log::Error("WorldGallery", "the scene lacks its camera, sky or scenery");
        return;
    }
    // The order fixes the indices: Update takes vehicles[0] as the player and vehicles[1] as the
    // opponent. With a template missing the list stays shorter than two and Update returns at
    // once.
    for (const auto& [id, x] : {std::pair{"Vehicle_SportsCoupe", TrackScenery::PLAYER_LANE_X},
                                std::pair{"Enemy_PoliceCruiser", TrackScenery::ENEMY_LANE_X}}) {
        engine::GameObject* car = world.Instantiate(std::string("Prefabs/Vehicles/") + id, {x, 0.0f, START_Z});
        if (!car) {
            engine::Log::Error("WorldGallery", std::string("no template for ") + id);
            continue;
        }
        // The gallery drives the cars by hand: the physics holds still.
        if (auto* controller = car->GetComponent<vp::VehicleController>()) controller->SetEnabled(false);
        if (auto* body = car->GetComponent<engine::Rigidbody>()) body->isKinematic = true;
        vehicles.push_back(car);
    }
    for (int i = 0; i < ZOMBIES; ++i) {
        engine::GameObject* z = world.Instantiate(ZOMBIE_TEMPLATE);
        if (!z) break;
        zombies.push_back(z->GetComponent<ZombieLook>());
        // PlaceZombie looks the zombie up by index, so it must already be in the list. The first
        // stands at 25 m, the last of 60 at 25 + 5 * 59 = 320 m.
        PlaceZombie(i, START_Z + 25.0f + 5.0f * static_cast<float>(i));
    }
    ShowSky(SkyBoxType::SUNSET);
    if (AudioManager* audio = GameContext::Of(GetWorld()).Audio()) audio->PlayBGM(BGMType::Race);
}

void WorldGalleryDirector::PlaceZombie(int index, float z) {
    // A linear congruential step; unsigned overflow wraps by definition, and the fixed seed
    // repeats the same sequence in each run. The upper 24 bits divided by 2^24 give a jitter from
    // 0 to just under 1, which becomes -1 to +1 m across the lane.
    rng = rng * 1664525u + 1013904223u;
    const float jitter = static_cast<float>(rng >> 8) / static_cast<float>(1u << 24);
    ZombieLook& zombie = *zombies[static_cast<size_t>(index)];
    const bool playerLane = index % 2 == 0;
    zombie.GetTransform().SetPosition(
        {(playerLane ? TrackScenery::PLAYER_LANE_X : TrackScenery::ENEMY_LANE_X) + (jitter - 0.5f) * 2.0f, 0.0f, z});
    // The same object serves again after a kill, so its hit points are refilled here; otherwise it
    // would return with none left.
    zombie.HitPoints = zombie.MaxHitPoints;
    zombie.Variant = index;
}

void WorldGalleryDirector::SpawnEffect(std::string_view templatePath, const Vector3& position) {
    if (engine::GameObject* fx = GetWorld().Instantiate(templatePath, position))
        if (auto* effect = fx->GetComponent<ParticleEffect>()) effects.push_back(effect);
}

void WorldGalleryDirector::ShowSky(SkyBoxType next) {
    sky = next;
    worldSky->SetSky(next);
    scenery->SetStage(FieldFor(next), WRAP_Z + 200.0f, TRACK_END_Z);
}

void WorldGalleryDirector::Update() {
    if (!camera || vehicles.size() < 2) return;
    engine::World& world = GetWorld();
    const float dt = world.GetClock().DeltaTime();
    AudioManager* audio = GameContext::Of(GetWorld()).Audio();
    engine::Transform& playerCar = vehicles[0]->GetTransform();
    engine::Transform& enemyCar = vehicles[1]->GetTransform();

    // The cars roll on; past the wrap point the whole scene moves back to the start.
    runClock += dt;
    playerCar.Translate({0.0f, 0.0f, SPEED_MPS * dt});
    // The opponent drifts a little ahead and back beside the player.
    const Vector3 enemyAt = enemyCar.Position();
    // Set from the player's position rather than added up, so the gap cannot grow: it swings
    // between -3 and +3 m, about 15.7 s for a full swing.
    enemyCar.SetPosition({enemyAt.x, enemyAt.y, playerCar.Position().z + 3.0f * std::sin(runClock * 0.4f)});
    if (playerCar.Position().z > WRAP_Z) {
        // With the player at 900.2 m the shift is -900.2 m. Cars and zombies take the same shift,
        // which keeps the distances between them; bullets are removed instead.
        const Vector3 back{0.0f, 0.0f, START_Z - playerCar.Position().z};
        playerCar.Translate(back);
        enemyCar.Translate(back);
        for (ZombieLook* z : zombies) z->GetTransform().Translate(back);
        for (engine::GameObject* b : bullets) world.Destroy(*b);
        bullets.clear();
    }
    const Vector3 player = playerCar.Position();
    camera->Follow(player);

    // The roof gun, and what its bullets hit.
    shotClock += dt;
    if (shotClock >= SHOT_SECONDS) {
        // Subtracting keeps the remainder: a clock at 0.21 s goes on from 0.01 s, so the average
        // rate holds. At most one shot leaves per frame.
        shotClock -= SHOT_SECONDS;
        const Vector3 muzzle = player + Vector3{0.0f, 1.9f, 2.0f};
        if (engine::GameObject* b = world.Instantiate(BULLET_TEMPLATE, muzzle)) bullets.push_back(b);
        SpawnEffect("Prefabs/Effects/MuzzleFlash", muzzle);
        ++shots;
    }
    // Also the hit window along the road. At 60 frames a second it is 2 m, so a bullet at 100 m
    // hits zombies from 98 to 102 m; a window under half a step could let a bullet skip a zombie
    // between frames.
    const float step = BULLET_SPEED_MPS * dt;
    std::erase_if(bullets, [&](engine::GameObject* b) {
        engine::Transform& t = b->GetTransform();
        t.Translate(t.Forward() * step);
        const Vector3 at = t.Position();
        bool gone = at.z > player.z + 150.0f;
        for (size_t i = 0; !gone && i < zombies.size(); ++i) {
            ZombieLook& z = *zombies[i];
            const Vector3 zp = z.GetTransform().Position();
            if (std::fabs(zp.x - at.x) > 0.8f || std::fabs(zp.z - at.z) > step) continue;
            z.HitPoints -= 1.0f;
            SpawnEffect("Prefabs/Effects/Impact", zp + Vector3{0.0f, 1.2f, 0.0f});
            if (audio) audio->PlaySound(SoundType::HitZombie);
            if (z.HitPoints <= 0.0f) {
                SpawnEffect("Prefabs/Effects/Zombies/FX_Explosion_Body_01", zp + Vector3{0.0f, 1.0f, 0.0f});
                // Zombie 23 returns 250 + 5 * 3 = 265 m ahead, beyond the 150 m at which bullets
                // are given up. The modulo keeps the spread within 45 m.
                PlaceZombie(static_cast<int>(i), player.z + 250.0f + 5.0f * static_cast<float>(i % 10));
                ++kills;
            }
            gone = true;
        }
        if (gone) world.Destroy(*b);
        return gone;
    });
    // Zombies left behind walk back into view up the road.
    for (size_t i = 0; i < zombies.size(); ++i)
        if (zombies[i]->GetTransform().Position().z < player.z - 20.0f) PlaceZombie(static_cast<int>(i), player.z + 250.0f);

    burstClock += dt;
    if (burstClock >= 3.0f) {
        burstClock -= 3.0f;
        SpawnEffect("Prefabs/Effects/NovaLife", player + Vector3{0.0f, 1.0f, 0.0f});
    }
    // A finished effect is its owner's to remove.
    std::erase_if(effects, [&](const engine::Handle<ParticleEffect>& handle) {
        // An empty handle means the effect is already gone, so only the entry is dropped.
        ParticleEffect* e = handle.Get();
        if (!e) return true;
        if (!e->HasStopped()) return false;
        world.Destroy(e->GetGameObject());
        return true;
    });
    effectClock += dt;
    if (effectClock >= EFFECT_SECONDS) {
        effectClock -= EFFECT_SECONDS;
        if (audio) audio->PlaySound(static_cast<SoundType>(nextEffect));
        // Steps through the SoundType values 0 to 11 by number, then starts again at 0.
        nextEffect = (nextEffect + 1) % 12;
    }
    skyClock += dt;
    if (skyClock >= SKY_SECONDS) {
        skyClock -= SKY_SECONDS;
        ShowSky(sky == SkyBoxType::SUNSET ? SkyBoxType::NIGHT : sky == SkyBoxType::NIGHT ? SkyBoxType::RAIN : SkyBoxType::SUNSET);
    }
}
