#pragma once
// The desktop's banner: a house advertisement for the game itself in a strip across the full
// width at the bottom of the screen, as tall as the network's adaptive banner. It sits just
// above the menu's own canvas (which makes room for it) and under every dialog, whose dimmers
// cover it, and takes the clicks on its own strip only.
//
// One persistent object made the first time the desktop advertising network shows its banner
// (the boot installs Present as the network's banner presenter); shown and hidden after that.

#include "engine/scene/Component.h"

namespace engine {
class World;
}

class BannerAdView : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "CanvasBannerAd";
    static constexpr int SORTING_ORDER = 10;

    // Shows the banner at the network's height (screen pixels, as a phone's banner is sized)
    // or hides it.
    static void Present(engine::World& world, bool shown, float heightPixels);

private:
    void Build(float heightPixels);
    float builtHeightPixels = 0.0f;
};
