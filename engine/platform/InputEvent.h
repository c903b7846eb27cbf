#pragma once
// What the player did, in the engine's own words: one pointer (a mouse or a finger, never
// both told apart), keys, typed text, game controllers (any number, not told apart), and
// window events. The event pump makes these from the
// platform's events once a frame; tests make them by hand. Pointer positions are in canvas
// units, already mapped from the window.

#include "engine/math/Vector2.h"
#include "engine/platform/PadInput.h"

#include <string>
#include <string_view>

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
    // Letters and digits in order, so Key::A + n and Key::Digit0 + n name the others.
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
};

// The key's name as play scripts and logs write it ("Escape", "Return", "A", "7"), and back;
// Key::Unknown for a name that is none (letters in either case).
const char* KeyName(Key key);
Key KeyFromName(std::string_view name);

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
        FocusLost,   // the window lost the keyboard focus, was minimised, or the app went to the background
        PadButtonDown,
        PadButtonUp,
        PadAxisMoved,  // padAxis moved to axisValue
        PadAdded,      // a controller was plugged in (or found at start)
        PadRemoved,
    };

    Type type = Type::PointerMove;
    Vector2 position;  // canvas units for pointer events
    Key key = Key::Unknown;
    bool repeat = false;  // key held down
    std::string text;
    PadButton padButton = PadButton::Unknown;
    PadAxis padAxis = PadAxis::Unknown;
    float axisValue = 0.0f;  // [-1, 1] for sticks, [0, 1] for triggers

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
    static InputEvent KeyRelease(Key key) {
        InputEvent e;
        e.type = Type::KeyUp;
        e.key = key;
        return e;
    }
    static InputEvent Pad(Type type, PadButton button) {
        InputEvent e;
        e.type = type;
        e.padButton = button;
        return e;
    }
    static InputEvent Axis(PadAxis axis, float value) {
        InputEvent e;
        e.type = Type::PadAxisMoved;
        e.padAxis = axis;
        e.axisValue = value;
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
