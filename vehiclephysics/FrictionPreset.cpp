#include "vehiclephysics/FrictionPreset.h"

namespace vp {

FrictionPreset::FrictionPreset(std::string name_, FrictionCurve forwardCurve)
    : name(std::move(name_)), forward(std::move(forwardCurve)) {}

const FrictionPreset& FrictionPreset::Tarmac() {
    // Sharp peak at moderate slip, keeps most of its grip when sliding.
    static const FrictionPreset preset("Tarmac", FrictionCurve({{0.0f, 0.0f}, {0.08f, 0.85f}, {0.14f, 1.0f},
                                                                {0.4f, 0.85f}, {1.0f, 0.72f}, {2.0f, 0.68f}}));
    return preset;
}

const FrictionPreset& FrictionPreset::Sand() {
    // Loose or wet surface: lower, later, broader peak and a deeper fall when sliding.
    static const FrictionPreset preset("Sand", FrictionCurve({{0.0f, 0.0f}, {0.12f, 0.55f}, {0.22f, 0.7f},
                                                              {0.5f, 0.55f}, {1.0f, 0.45f}, {2.0f, 0.4f}}));
    return preset;
}

const FrictionPreset& FrictionPreset::Ice() {
    // Almost nothing to hold on to, and less once the tire slides.
    static const FrictionPreset preset("Ice", FrictionCurve({{0.0f, 0.0f}, {0.05f, 0.12f}, {0.1f, 0.15f},
                                                             {0.3f, 0.09f}, {1.0f, 0.06f}, {2.0f, 0.05f}}));
    return preset;
}

const FrictionPreset* FrictionPreset::Find(std::string_view name) {
    for (const FrictionPreset* p : {&Tarmac(), &Sand(), &Ice()}) {
        if (p->Name() == name) {
            return p;
        }
    }
    return nullptr;
}

}  // namespace vp
