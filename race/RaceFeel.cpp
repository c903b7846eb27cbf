#include "race/RaceFeel.h"

#include "core/ConfigManager.h"
#include "engine/platform/Vibration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "presentation/AudioManager.h"
#include "race/CommonVehicleProcess.h"
#include "race/PlayerVehicleController.h"
#include "race/RaceMode.h"
#include "race/RaceSceneManager.h"
#include "vehicles/VehicleInfo.h"

#include <limits>

void RaceFeel::Start() { race = GetWorld().FindObjectOfType<RaceSceneManager>(); }

void RaceFeel::Rumble(float strength, float seconds) {
    const ConfigManager* config = ConfigManager::Of(GetWorld());
    if (config && !config->IsUseVibration) return;
    engine::Vibration::Rumble(strength, seconds);
    ++rumbles;
}

void RaceFeel::LateUpdate() {
    RaceSceneManager* manager = race.Get();
    if (!manager) return;
    PlayerVehicleController* player = manager->Player();
    if (!player) return;
    // The start, once judged: a perfect one pushes back like the car leaving the line.
    if (const std::optional<LaunchTiming> launch = player->LaunchResult(); launch && !launchSeen) {
        launchSeen = true;
        if (*launch == LaunchTiming::PERFECT) Rumble(PERFECT_LAUNCH_STRENGTH, PERFECT_LAUNCH_SEC);
    }
    // A shift judged since the last frame: a perfect one knocks.
    if (const int judged = player->JudgedShiftCount(); judged != judgedSeen) {
        judgedSeen = judged;
        if (player->LastShiftTiming() == ShiftChangeTiming::PERFECT) Rumble(PERFECT_SHIFT_STRENGTH, PERFECT_SHIFT_SEC);
    }
    // A zombie that touches the car starts a brake: each new one is a hit.
    if (const auto* common = player->GetComponent<CommonVehicleProcess>()) {
        const int brakes = common->ActiveBrakeCount();
        if (brakes > brakesSeen) Rumble(ZOMBIE_HIT_STRENGTH, ZOMBIE_HIT_SEC);
        brakesSeen = brakes;
    }
    if (!finished && manager->Mode() == RaceMode::RACE_FINISH) {
        finished = true;
        Rumble(FINISH_STRENGTH, FINISH_SEC);
    }
    WatchNeedle(*player);
}

void RaceFeel::WatchNeedle(PlayerVehicleController& player) {
    const ConfigManager* config = ConfigManager::Of(GetWorld());
    RaceSceneManager* manager = race.Get();
    if (!config || !config->IsUseShiftCue || !manager || manager->Mode() != RaceMode::RACING) {
        armed = false;
        return;
    }
    VehicleInfo* vehicle = player.Vehicle();
    const int gear = player.GearPos();
    if (!vehicle || gear < 1 || gear >= vehicle->TotalGearCount) {
        armed = false;  // no up-shift left to judge
        cueGear = gear;
        return;
    }
    if (gear != cueGear) {
        // The zone the shift out of this gear is judged on: the next gear's, as the meter shows.
        player.GetPerfectShiftZoneRPM(gear + 1, cueMin, cueMax);
        cueGear = gear;
        armed = false;
    }
    // Once a gear, as the needle climbs into the zone: not as it falls through it after a shift,
    // nor again when it wavers at the border.
    const float rpm = player.EngineRPM();
    if (rpm < cueMin) armed = true;
    if (armed && rpm >= cueMin && rpm <= cueMax) {
        armed = false;
        cueGear = gear;
        cueMin = cueMax = std::numeric_limits<float>::max();  // done in this gear
        if (AudioManager* audio = AudioManager::In(GetWorld())) audio->PlaySound(SoundType::ShiftCue);
        ++cues;
    }
}
