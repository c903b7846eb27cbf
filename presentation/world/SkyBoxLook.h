#pragma once
// SkyBoxLook: the sky and light of each SkyBoxType as the chase view shows them: the sky
// gradient, sun, moon, stars or clouds, the ambient colour the stage builder sets (SUNSET
// 113/255, 47/255, 35/255; NIGHT 0.2008722, 0.3846506, 0.5754717; RAIN 21/255, 38/255,
// 56/255), the key light and the fog. Rain stages add falling streaks and the rain loop.

#include "engine/render3d/SkyStyle.h"
#include "engine/render3d/WorldLighting.h"
#include "progression/SkyBoxType.h"

struct SkyBoxLook {
    engine::SkyStyle sky;
    engine::WorldLighting lighting;
    bool rain = false;

    // Throws std::invalid_argument("Invalid SkyboxType") for a value outside the enumeration.
    static SkyBoxLook For(SkyBoxType type);
    static engine::Color AmbientColor(SkyBoxType type);
};
