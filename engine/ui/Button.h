#pragma once
// A pressable control: onClick runs when the pointer is pressed and released over it while
// it is interactable. Not interactable, it shows its disabled look.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
public:
    UiEvent<> onClick;

    // Runs the click as the pointer would (the game's scene tests press buttons by path).
    void Press();
    void OnPointerClick(const PointerEventData&) override { Press(); }
};

}  // namespace engine
