#pragma once
// What the player feels and hears of the race beyond its own sounds: a rumble (every
// controller, a phone's vibrator) on a perfect launch, a perfect shift, a zombie hit and the
// finish, while the vibration setting is on; and, with the shift cue setting on, a short tick
// the moment the needle climbs into the PERFECT zone of the next up-shift (once a gear), so a
// player can shift by ear. It watches the race (the start's judgement, the judged shifts, the
// zombie brakes, the race's state, the needle) once a frame and never changes it. Sits on the
// race canvas; owns nothing.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class PlayerVehicleController;
class RaceSceneManager;

class RaceFeel : public engine::Component {
public:
    // How each moment shakes: strength [0, 1] for so long (s).
    static constexpr float PERFECT_LAUNCH_STRENGTH = 0.8f, PERFECT_LAUNCH_SEC = 0.3f;
    static constexpr float PERFECT_SHIFT_STRENGTH = 0.5f, PERFECT_SHIFT_SEC = 0.12f;
    static constexpr float ZOMBIE_HIT_STRENGTH = 1.0f, ZOMBIE_HIT_SEC = 0.25f;
    static constexpr float FINISH_STRENGTH = 0.7f, FINISH_SEC = 0.4f;

    void Start() override;
    void LateUpdate() override;

    int Rumbles() const { return rumbles; }
    int Cues() const { return cues; }

private:
    void Rumble(float strength, float seconds);
    void WatchNeedle(PlayerVehicleController& player);

    engine::Handle<RaceSceneManager> race;
    bool launchSeen = false;
    int judgedSeen = 0;
    int brakesSeen = 0;
    bool finished = false;
    int cueGear = -1;                  // the gear whose next zone is below
    float cueMin = 0.0f, cueMax = 0.0f;  // RPM, that zone
    bool armed = false;                // the needle was below the zone in this gear
    int rumbles = 0;
    int cues = 0;
};
