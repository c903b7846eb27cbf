#pragma once
// A named tire friction preset: the longitudinal curve of one kind of road surface. Three
// are built in and live for the whole process (Tarmac, Sand for wet roads, Ice); wheels and
// wheel controllers point at them and never own them. A preset can also be made from data.

#include "vehiclephysics/FrictionCurve.h"

#include <string>
#include <string_view>

namespace vp {

class FrictionPreset {
public:
    FrictionPreset(std::string name, FrictionCurve forwardCurve);

    const std::string& Name() const { return name; }
    const FrictionCurve& Forward() const { return forward; }

    // The built-in presets. Grip peaks: tarmac 1.0, sand 0.7, ice 0.15 (times the wheel
    // controller's forward force coefficient).
    static const FrictionPreset& Tarmac();
    static const FrictionPreset& Sand();
    static const FrictionPreset& Ice();
    // A built-in preset by its name ("Tarmac", "Sand", "Ice"), or null.
    static const FrictionPreset* Find(std::string_view name);

private:
    std::string name;
    FrictionCurve forward;
};

}  // namespace vp
