#pragma once
// The race controls' keys and controller buttons: when the race wakes, each control takes the
// key the player bound to its action (ConfigManager::Keys, set in the options' controls
// dialog) and its hint shows that key; a game controller shifts up on the right shoulder or
// D-pad up, down on the left shoulder or D-pad down, fires on A, holds the throttle on the
// right trigger and pauses on Start. Sits on the race canvas; owns nothing.

#include "engine/scene/Component.h"

class RaceKeyBindings : public engine::Component {
public:
    void Awake() override;
};
