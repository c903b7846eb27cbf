#pragma once
// SkyStyle: how one sky looks behind the world: a vertical gradient from the zenith to the
// horizon, an optional sun or moon disc with a glow, stars, and bands of cloud. What a sky
// material is to the chase view; a plain value the game fills per sky type.

#include "engine/math/Vector3.h"
#include "engine/math/Color.h"

namespace engine {

struct SkyStyle {
    Color zenith{0.2f, 0.3f, 0.6f};
    Color horizon{0.8f, 0.7f, 0.6f};
    Color ground{0.2f, 0.2f, 0.2f};      // below the horizon, where no world is drawn
    bool hasDisc = false;                // sun or moon
    Vector3 discDirection{0.0f, 0.1f, 1.0f};  // world direction towards the disc
    float discRadiusDeg = 3.0f;          // degrees of view
    Color discColor = Color::White();
    Color glowColor = Color::White().WithAlpha(0.3f);
    int starCount = 0;                   // points in the upper sky
    int cloudBands = 0;                  // soft horizontal layers
    Color cloudColor = Color::White().WithAlpha(0.3f);

    constexpr bool operator==(const SkyStyle&) const = default;
};

}  // namespace engine
