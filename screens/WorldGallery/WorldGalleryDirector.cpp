#include "screens/WorldGallery/WorldGalleryDirector.h"

#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "presentation/AudioManager.h"
#include "presentation/world/ChaseViewPainter.h"
#include "presentation/world/WorldEffects.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <string>

using engine::Vector3;

namespace {

constexpr float START_Z = 0.0f;
constexpr float WRAP_Z = 900.0f;      // m: past this everything moves back to the start
constexpr float TRACK_END_Z = 1200.0f;

const char* FieldFor(SkyBoxType sky) {
    switch (sky) {
        case SkyBoxType::NIGHT: return "Field_Downtown";
        case SkyBoxType::RAIN: return "Field_Highway";
        default: return "Field_Suburb";
    }
}

// The car's look from its template, or the built-in one when the template cannot be read.
VehicleModel ModelOf(const std::string& vehicleId) {
    const VehicleModel fallback = VehicleModel::ForVehicleId(vehicleId);
    const auto text = engine::Resources::LoadText("Prefabs/Vehicles/" + vehicleId);
    if (!text) return fallback;
    try {
        const nlohmann::json j = nlohmann::json::parse(*text);
        const nlohmann::json* block = VehicleModel::FindBlock(j);
        return block ? VehicleModel::FromJson(*block, fallback) : fallback;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "[WorldGallery] %s: %s\n", vehicleId.c_str(), e.what());
        return fallback;
    }
}

}  // namespace

void WorldGalleryDirector::Start() {
    painter = GetWorld().FindObjectOfType<ChaseViewPainter>();
    if (!painter) {
        std::fprintf(stderr, "[WorldGallery] the scene has no ChaseViewPainter\n");
        return;
    }
    ChaseView& view = painter->View();
    view.AddVehicle(ModelOf("Vehicle_SportsCoupe"), {TrackScenery::PLAYER_LANE_X, 0.0f, START_Z});
    view.AddVehicle(ModelOf("Enemy_PoliceCruiser"), {TrackScenery::ENEMY_LANE_X, 0.0f, START_Z});
    view.zombies.resize(ZOMBIES);
    for (int i = 0; i < ZOMBIES; ++i) PlaceZombie(i, START_Z + 25.0f + 5.0f * static_cast<float>(i));
    ShowSky(SkyBoxType::SUNSET);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBGM(BGMType::Race);
}

void WorldGalleryDirector::PlaceZombie(int index, float z) {
    rng = rng * 1664525u + 1013904223u;
    const float jitter = static_cast<float>(rng >> 8) / static_cast<float>(1u << 24);
    ChaseView::Zombie& zombie = painter->View().zombies[static_cast<size_t>(index)];
    const bool playerLane = index % 2 == 0;
    zombie.position = {(playerLane ? TrackScenery::PLAYER_LANE_X : TrackScenery::ENEMY_LANE_X) + (jitter - 0.5f) * 2.0f,
                       0.0f, z};
    zombie.maxHp = 3.0f;
    zombie.hp = zombie.maxHp;
    zombie.variant = index;
}

void WorldGalleryDirector::ShowSky(SkyBoxType next) {
    sky = next;
    ChaseView& view = painter->View();
    view.SetSky(next);
    view.SetStage(FieldFor(next), WRAP_Z + 200.0f, TRACK_END_Z);
}

void WorldGalleryDirector::Update() {
    if (!painter) return;
    const float dt = GetWorld().GetClock().DeltaTime();
    ChaseView& view = painter->View();
    AudioManager* audio = AudioManager::Instance();

    // The cars roll on; past the wrap point the whole scene moves back to the start.
    runClock += dt;
    view.GetVehicle(0).position.z += SPEED_MPS * dt;
    // The opponent drifts a little ahead and back beside the player.
    view.GetVehicle(1).position.z = view.GetVehicle(0).position.z + 3.0f * std::sin(runClock * 0.4f);
    if (view.GetVehicle(0).position.z > WRAP_Z) {
        const float back = view.GetVehicle(0).position.z - START_Z;
        for (int i = 0; i < view.VehicleCount(); ++i) view.GetVehicle(i).position.z -= back;
        for (auto& z : view.zombies) z.position.z -= back;
        view.bullets.clear();
    }
    const Vector3 player = view.GetVehicle(0).position;
    view.FollowFrom(player);

    // The roof gun, and what its bullets hit.
    shotClock += dt;
    if (shotClock >= SHOT_SECONDS) {
        shotClock -= SHOT_SECONDS;
        const Vector3 muzzle = player + Vector3{0.0f, 1.9f, 2.0f};
        view.bullets.push_back({muzzle, {0.0f, 0.0f, BULLET_SPEED_MPS}});
        view.SpawnEffect(WorldEffects::MuzzleFlash(), muzzle);
        ++shots;
    }
    for (auto& b : view.bullets) b.position += b.velocity * dt;
    std::erase_if(view.bullets, [&](const ChaseView::Bullet& b) {
        if (b.position.z > player.z + 150.0f) return true;
        for (size_t i = 0; i < view.zombies.size(); ++i) {
            ChaseView::Zombie& z = view.zombies[i];
            if (std::fabs(z.position.x - b.position.x) > 0.8f || std::fabs(z.position.z - b.position.z) > BULLET_SPEED_MPS * dt)
                continue;
            z.hp -= 1.0f;
            view.SpawnEffect(WorldEffects::Impact(), z.position + Vector3{0.0f, 1.2f, 0.0f});
            if (audio) audio->PlaySound(SoundType::HitZombie);
            if (z.hp <= 0.0f) {
                view.SpawnEffect(WorldEffects::DeathExplosion(), z.position + Vector3{0.0f, 1.0f, 0.0f});
                PlaceZombie(static_cast<int>(i), player.z + 250.0f + 5.0f * static_cast<float>(i % 10));
                ++kills;
            }
            return true;
        }
        return false;
    });
    // Zombies left behind walk back into view up the road.
    for (size_t i = 0; i < view.zombies.size(); ++i)
        if (view.zombies[i].position.z < player.z - 20.0f) PlaceZombie(static_cast<int>(i), player.z + 250.0f);

    burstClock += dt;
    if (burstClock >= 3.0f) {
        burstClock -= 3.0f;
        view.SpawnEffect(WorldEffects::NovaLife(), player + Vector3{0.0f, 1.0f, 0.0f});
    }
    effectClock += dt;
    if (effectClock >= EFFECT_SECONDS) {
        effectClock -= EFFECT_SECONDS;
        if (audio) audio->PlaySound(static_cast<SoundType>(nextEffect));
        nextEffect = (nextEffect + 1) % 12;
    }
    skyClock += dt;
    if (skyClock >= SKY_SECONDS) {
        skyClock -= SKY_SECONDS;
        ShowSky(sky == SkyBoxType::SUNSET ? SkyBoxType::NIGHT : sky == SkyBoxType::NIGHT ? SkyBoxType::RAIN : SkyBoxType::SUNSET);
    }
}
