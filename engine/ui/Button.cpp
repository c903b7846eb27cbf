/*
 * Runs the click listeners only while the button is interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
    if (IsInteractable()) {
        onClick.Invoke();
    }
}

}  // namespace engine
