#pragma once
// WorldGalleryDirector: runs the world gallery. It finds the scene's ChaseViewPainter, puts
// a player car and an opponent (from their templates' model blocks) on the start line and
// 60 zombies down the lanes, then every frame drives the cars on, fires the roof gun, lets
// bullets hit, hurt and kill zombies (impact sparks, the death explosion) and sends the dead
// back up the road, bursts "NovaLife" now and then, turns to the next sky every
// SKY_SECONDS, and plays the race music and the game's effects one after another.

#include "engine/scene/Component.h"
#include "progression/SkyBoxType.h"

class ChaseViewPainter;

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

private:
    void ShowSky(SkyBoxType next);
    void PlaceZombie(int index, float z);

    ChaseViewPainter* painter = nullptr;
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
