#pragma once
// The way every menu dialog opens, closes and answers its buttons: the pop-up of its panel
// "ImageBG/ImageDialog" over the dimmer "ImageBG", the select sound with the click bounce
// on a pressed button, and the close effect chained after that bounce. One place, so the
// option, credit and later dialogs move alike.

#include <functional>

namespace engine {
class GameObject;
}

namespace dialog_effects {

using Action = std::function<void()>;

// Opens the dialog canvas with the pop-up effect (scroll view held at its top while the
// panel grows).
void PopUp(engine::GameObject& dialogCanvas);
// The select sound and the click bounce on the button; `after` runs once the bounce's 0.2 s
// are over (never, when the button is destroyed before).
void SelectAndClick(engine::GameObject& button, Action after = {});
// The select sound and the click bounce on the close button, then the close effect; the
// canvas is inactive once the panel has shrunk away, and then `after` runs.
void CloseWithButton(engine::GameObject& dialogCanvas, engine::GameObject& closeButton, Action after = {});

}  // namespace dialog_effects
