#pragma once
// ZombieFigure: draws one zombie as an upright billboard that turns to face the camera: legs
// that shuffle as it walks, a torn shirt, arms reaching out, a head, and above it the
// hit-point bar (green to red as hit points fall), which always faces the camera and
// draws over the figure. The tutorial's zombies also carry a blinking arrow above the bar
// that points down at them. Colours come from a variant number so a crowd is not uniform.

#include "engine/math/Vector3.h"
#include "engine/render3d/WorldRenderer.h"

class ZombieFigure {
public:
    static constexpr float HEIGHT_M = 1.8f;  // m, head top above the feet

    // position: the feet, world; hpFraction [0, 1]; walkPhaseSec: the walk cycle's clock.
    static void Draw(engine::WorldRenderer& world, const engine::Vector3& position, float hpFraction, int variant,
                     float walkPhaseSec, bool showBar = true, float cursorAlpha = -1.0f);
};
