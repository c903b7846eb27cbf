#pragma once
// What the player did, in the engine's own words: one pointer (a mouse or a finger, never
// both told apart), keys, typed text, and window events. The event pump makes these from the
// platform's events once a frame; tests make them by hand. Pointer positions are in canvas
// units, already mapped from the window.

#include "engine/math/Vector2.h"

#include <string>

namespace engine {

enum class Key {
    Unknown,
    Backspace,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Return,
    Escape,  // also the phone's back button
    Space,
    Tab,
    F1,
    F12,
};

struct InputEvent {
    enum class Type {
        PointerDown,
        PointerMove,
        PointerUp,
        Wheel,       // position holds the scroll amount (+y scrolls content down)
        KeyDown,
        KeyUp,
        TextInput,   // text holds UTF-8
        Quit,        // window closed or the system asks the game to stop
        Resized,     // window size changed; position holds the new size in pixels
    };

    Type type = Type::PointerMove;
    Vector2 position;  // canvas units for pointer events
    Key key = Key::Unknown;
    bool repeat = false;  // key held down
    std::string text;

    static InputEvent Of(Type type) {
        InputEvent e;
        e.type = type;
        return e;
    }
    static InputEvent Pointer(Type type, Vector2 at) {
        InputEvent e;
        e.type = type;
        e.position = at;
        return e;
    }
    static InputEvent KeyPress(Key key) {
        InputEvent e;
        e.type = Type::KeyDown;
        e.key = key;
        return e;
    }
    static InputEvent Text(std::string utf8) {
        InputEvent e;
        e.type = Type::TextInput;
        e.text = std::move(utf8);
        return e;
    }
};

}  // namespace engine
