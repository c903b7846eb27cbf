#pragma once
// WorldLighting: how the chase view lights and fogs the world: a flat ambient colour (the
// sky's ambient light), one directional light (sun or moon), and distance fog that melts the
// far road into the sky's horizon colour. A plain value chosen per sky.

#include "engine/math/Vector3.h"
#include "engine/math/Color.h"

namespace engine {

struct WorldLighting {
    Color ambient{0.5f, 0.5f, 0.5f};            // added to every lit face
    Color lightColor{0.6f, 0.6f, 0.6f};         // times the face's facing of the light
    Vector3 lightDirection{0.3f, -1.0f, 0.4f};  // direction the light travels (normalised on use)
    Color fogColor{0.6f, 0.6f, 0.7f};
    float fogStartM = 120.0f;                   // m of view depth where fog begins
    float fogEndM = 600.0f;                     // m where the world is all fog, > fogStartM
};

}  // namespace engine
