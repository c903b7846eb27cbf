#pragma once
// The player's car on the race canvas "CanvasRace", the part every scene that drives the
// player's car shares (the race and the vehicle run test): the shift zones on the RPM meter,
// the shift judgement picture that flashes after an up-shift, the slipping warning and the
// red flash of a zombie hit. Owned by the player's controller; resolved by fixed paths under
// the canvas when first needed, and a path that names nothing is an error naming it, so a
// canvas edited out of step with the race fails at once.

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "race/ShiftZoneMeter.h"
#include "vehicles/ShiftChangeTiming.h"

namespace engine {
class Image;
class World;
}  // namespace engine

class PlayerHud {
public:
    static constexpr const char* CANVAS = "CanvasRace";
    static constexpr const char* PATH_SHIFT_ZONE_GOOD = "ImageMeterArea/Dashboard/ImageShiftZoneGood";
    static constexpr const char* PATH_SHIFT_ZONE_PERFECT = "ImageMeterArea/Dashboard/ImageShiftZonePerfect";
    static constexpr const char* PATH_SHIFT_CHANGE_RESULT = "ImageShiftChangeResult";
    static constexpr const char* PATH_SLIPPING = "ImageSlipping";
    static constexpr const char* PATH_DAMAGE_EFFECT = "ImageDamageEffect";

    // Finds the widgets once; throws std::runtime_error when the canvas or a widget is missing.
    void Resolve(engine::World& world);
    bool IsResolved() const { return resolved; }

    ShiftZoneMeter& Zones() { return zones; }
    // Shows the judgement's picture in the player's language, flashing; a new one replaces
    // the one still flashing.
    void ShowJudgement(ShiftChangeTiming timing);
    void ShowSlipping(bool slipping);
    engine::Handle<engine::Image> DamageFlash() const { return damageFlash; }

private:
    bool resolved = false;
    ShiftZoneMeter zones;
    engine::Handle<engine::GameObject> judgement, slipping;
    engine::Handle<engine::Image> damageFlash;
};
