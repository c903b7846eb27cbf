/*
 * Finds the race canvas's shift zones, judgement picture, slipping sign and damage flash, and
 * drives the judgement and slipping pictures. Resolve must run first, since the show calls work on
 * the handles it fills and do nothing while those are empty. A judgement picks its sprite from the
 * timing and the text manager's file prefix, then restarts the flashing.
 */
#include "race/PlayerHud.h"

#include "core/CO.h"
#include "core/DialogParts.h"
#include "core/TextManager.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "presentation/MarroEffect.h"
#include "race/SceneLookup.h"

#include <stdexcept>
#include <string>

namespace {

std::string_view JudgementPictureName(ShiftChangeTiming timing) {
    switch (timing) {
    case ShiftChangeTiming::TOO_EARLY: return CO::BASE_FILE_NAME_SHIFT_CHANGE_RESULT_TOO_EARLY;
    case ShiftChangeTiming::EARLY: return CO::BASE_FILE_NAME_SHIFT_CHANGE_RESULT_EARLY;
    case ShiftChangeTiming::GOOD: return CO::BASE_FILE_NAME_SHIFT_CHANGE_RESULT_GOOD;
    case ShiftChangeTiming::PERFECT: return CO::BASE_FILE_NAME_SHIFT_CHANGE_RESULT_PERFECT;
    case ShiftChangeTiming::LATE: return CO::BASE_FILE_NAME_SHIFT_CHANGE_RESULT_LATE;
    case ShiftChangeTiming::TOO_LATE: return CO::BASE_FILE_NAME_SHIFT_CHANGE_RESULT_TOO_LATE;
    }
    // Reached only by a value outside the named timings, which gets the GOOD picture.
    return CO::BASE_FILE_NAME_SHIFT_CHANGE_RESULT_GOOD;
}

}  // namespace

void PlayerHud::Resolve(engine::World& world) {
    if (resolved) return;
    engine::GameObject* canvas = FindAnywhere(world, CANVAS);
    // A missing canvas stops the setup with an exception that names it, rather than leaving a race
    // without its display.
    if (!canvas) throw std::runtime_error(std::string("the race has no canvas \"") + CANVAS + "\"");
    using dialog_parts::Require;
    using dialog_parts::RequireObject;
    zones.Bind(&RequireObject(*canvas, PATH_SHIFT_ZONE_GOOD), &RequireObject(*canvas, PATH_SHIFT_ZONE_PERFECT));
    judgement = &RequireObject(*canvas, PATH_SHIFT_CHANGE_RESULT);
    // Hidden at setup so that no judgement shows before the first shift.
    judgement->SetActive(false);
    slipping = &RequireObject(*canvas, PATH_SLIPPING);
    damageFlash = &Require<engine::Image>(*canvas, PATH_DAMAGE_EFFECT, "Image");
    // Set last, so if a lookup above throws, the next call starts the search again instead of
    // returning early.
    resolved = true;
}

void PlayerHud::ShowJudgement(ShiftChangeTiming timing) {
    engine::GameObject* picture = judgement.Get();
    if (!picture) return;
    if (auto* image = picture->GetComponent<engine::Image>()) {
        // The sprite path is the image folder, then the prefix, then the timing's base name, so
        // each prefix needs a picture for all six timings.
        std::string path(CO::DIR_PATH_UI_CHAR_IMAGE);
        path += TextManager::GetFileNamePrifix();
        path += JudgementPictureName(timing);
        image->SetSprite(path);
    }
    picture->GetWorld().Tweens().Kill(*picture);  // a new judgement replaces the one still flashing
    MarroEffect::Flashing(*picture, MarroEffect::OBJECT_FLASH_INTERAL, MarroEffect::OBJECT_FLASH_SEC, nullptr, 0.0f);
}

void PlayerHud::ShowSlipping(bool shown) {
    // The state is switched only when it differs, so this can be called every frame without
    // repeated SetActive calls.
    if (engine::GameObject* picture = slipping.Get(); picture && picture->ActiveSelf() != shown) picture->SetActive(shown);
}
