#include "vehiclephysics/Clutch.h"

#include <algorithm>

namespace vp {

void Clutch::Disengage() {
    engagement = 0.0f;
    engageRate = 0.0f;
    locked = false;
}

void Clutch::BeginEngage(float engageTimeSec) {
    if (engageTimeSec <= 0.0f) {
        engagement = 1.0f;
        engageRate = 0.0f;
        return;
    }
    engageRate = 1.0f / engageTimeSec;
}

void Clutch::Update(float dtSec) {
    if (engageRate > 0.0f) {
        engagement = std::min(1.0f, engagement + engageRate * dtSec);
        if (engagement >= 1.0f) {
            engageRate = 0.0f;
        }
    }
}

}  // namespace vp
