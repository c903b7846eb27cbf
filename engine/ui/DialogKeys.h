#pragma once
// Desktop keys for dialogs, the same for every dialog and message box of the game: Escape
// (also the phone's back button) presses the close, cancel or no button of the topmost
// dialog, Return its close or OK button, exactly as a click on that button would. Buttons
// are known by the game's fixed names, so a dialog gets the keys by naming its buttons the
// way every dialog does.
//
// "Topmost" is what the player sees on top: the walk goes down the drawing order and stops
// at the first full-screen dimmer, so nothing under an open dialog is ever pressed, and a
// dialog without such a button (the version-up dialog, which may not be left) takes the key
// and does nothing. A button must be active, interactable and reachable by the pointer.
// The event system calls it for key presses; it holds no state.

#include "engine/platform/InputEvent.h"

#include <string_view>
#include <vector>

namespace engine {

class Button;
class Canvas;
class GameObject;
class Graphic;
class World;
struct UiDrawItem;

class DialogKeys {
public:
    DialogKeys() = delete;

    // The button names each key presses, in order of preference within one dialog.
    static const std::vector<std::string_view>& ButtonNamesFor(Key key);
    // The button the key stands for on the world's topmost dialog, or null.
    static Button* Find(World& world, Key key);
    // Presses it as a click at its centre would; false when there was none.
    static bool Press(World& world, Key key);

    // The canvas whose place in the drawing order the graphic takes: the outermost canvas
    // above it, or the nearest one that sorts on its own.
    static const Canvas* DrawingCanvas(const Graphic& graphic);
    // A dimmer: a graphic that takes the pointer over the whole screen.
    static bool CoversScreen(const UiDrawItem& item);
    // Whether the object is drawn on the dialog on top (or no dialog is open): nothing under
    // a dimmer is.
    static bool IsOnTop(World& world, const GameObject& object);
};

}  // namespace engine
