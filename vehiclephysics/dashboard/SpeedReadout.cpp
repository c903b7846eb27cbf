/*
 * Formats the bound vehicle's speed as whole km/h and writes it to the Text on the same object.
 */
#include "vehiclephysics/dashboard/SpeedReadout.h"

#include "engine/ui/Text.h"
#include "vehiclephysics/components/VehicleController.h"

#include <algorithm>
#include <cmath>

namespace vp {

namespace {
constexpr float MAX_SHOWN_KMH = 999.0f;   // three digits fit the read-out
}

std::string SpeedReadout::Format(float speedKmh) {
    // NaN and infinity become 0 before lround, which has no usable result for them. -12.6 shows as
    // 13, and 1200 as 999.
    const float shown = std::isfinite(speedKmh) ? std::min(std::fabs(speedKmh), MAX_SHOWN_KMH) : 0.0f;
    return std::to_string(static_cast<int>(std::lround(shown)));
}

void SpeedReadout::Bind(VehicleController* v) {
    vehicle = v;
}

void SpeedReadout::Refresh() {
    engine::Text* text = GetComponent<engine::Text>();
    if (text == nullptr) {
        return;
    }
    const VehicleController* v = vehicle.Get();
    std::string shown = Format(v ? v->SpeedKmh() : 0.0f);
    // The text is assigned only when the rounded figure changes, so an unchanged speed leaves the
    // widget alone.
    if (text->text != shown) {
        text->text = std::move(shown);
    }
}

}  // namespace vp
