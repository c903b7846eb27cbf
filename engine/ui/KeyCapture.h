#pragma once
// "Press a key": a screen that lets the player choose a key (the controls list) asks for the
// next key pressed, before any dialog, focus or shortcut sees it, Escape and Return too (the
// screen decides what they mean: the controls list cancels on Escape). One request per world
// at a time; a new one replaces the old. The event system offers every key press to it.

#include "engine/platform/InputEvent.h"

#include <functional>

namespace engine {

class World;

class KeyCapture {
public:
    KeyCapture() = delete;

    static void Begin(World& world, std::function<void(Key)> onKey);
    static void Cancel(World& world);
    static bool IsActive(World& world);
    // A key went down: true when a request took it (and is over).
    static bool Offer(World& world, Key key);
};

}  // namespace engine
