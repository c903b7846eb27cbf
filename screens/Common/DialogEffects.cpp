/*
 * Turns a dialog canvas into MarroEffect calls, looking up the panel and dimmer by fixed paths on
 * each call, so no state is kept between calls. Closing goes through SelectAndClick first, and the
 * close effect is its follow-up.
 */
#include "screens/Common/DialogEffects.h"

#include "game/GameContext.h"
#include "engine/scene/GameObject.h"
#include "presentation/AudioManager.h"
#include "presentation/MarroEffect.h"
#include "core/DialogParts.h"

using namespace engine;

namespace dialog_effects {

namespace {
constexpr const char* PATH_BACKGROUND = "ImageBG";
constexpr const char* PATH_PANEL = "ImageBG/ImageDialog";
constexpr float SCROLL_TOP = 1.0f;
}  // namespace

void PopUp(GameObject& dialogCanvas) {
    MarroEffect::ShowDialog(dialogCanvas, dialog_parts::RequireObject(dialogCanvas, PATH_PANEL),
                            &dialog_parts::RequireObject(dialogCanvas, PATH_BACKGROUND), SCROLL_TOP, false, {},
                            MarroEffect::WINDOW_POPUP_SEC);
}

void SelectAndClick(GameObject& button, Action after) {
    // Without an audio manager only the sound is skipped; the bounce and `after` still go ahead.
    if (AudioManager* audio = GameContext::Of(button.GetWorld()).Audio()) audio->PlaySound(SoundType::Select);
    MarroEffect::ClickButton(button, std::move(after), MarroEffect::BUTTON_CLICK_SCALE_UP_SEC);
}

void CloseWithButton(GameObject& dialogCanvas, GameObject& closeButton, Action after) {
    Handle<GameObject> canvas(&dialogCanvas);
    // The canvas may be destroyed while the button bounces, so the lambda holds a handle and
    // checks it; if it is gone, `after` is not run either.
    SelectAndClick(closeButton, [canvas, after] {
        if (!canvas) return;
        MarroEffect::CloseDialog(*canvas, dialog_parts::RequireObject(*canvas, PATH_PANEL),
                                 &dialog_parts::RequireObject(*canvas, PATH_BACKGROUND), after,
                                 MarroEffect::WINDOW_POPUP_SEC);
    });
}

}  // namespace dialog_effects
