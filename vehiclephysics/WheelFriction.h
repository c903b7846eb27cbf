#pragma once
// A wheel controller's friction: the active preset and the coefficients that scale it.
// Read and written by the game at any time (the shift judgement swaps in ice for a slip).
//
// Forward force coefficient scales the preset's grip; forward slip coefficient makes the tire
// slide more readily: the preset's curve is read at slip × (1 + coefficient). The side pair
// describes lateral grip; a vehicle held straight in its lane by its host never loads its
// tires sideways, so they are kept for the host's own use.

#include "vehiclephysics/FrictionPreset.h"

namespace vp {

struct WheelFriction {
    const FrictionPreset* ActivePreset = &FrictionPreset::Tarmac();   // never null in use
    float ForwardForceCoefficient = 1.0f;   // >= 0, catalogue tire values lie around 0.5 .. 4
    float ForwardSlipCoefficient = 0.3f;    // >= 0
    float SideForceCoefficient = 1.0f;      // >= 0
    float SideSlipCoefficient = 0.1f;       // >= 0
};

}  // namespace vp
