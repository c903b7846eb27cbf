/*
 * Checks a tire's grip points once and finds their peak, then answers lookups by walking the
 * points in order. The lookups rely on the strictly rising slip enforced here, which keeps each
 * segment's width above zero.
 */
#include "vehiclephysics/FrictionCurve.h"

#include <algorithm>
#include <stdexcept>

namespace vp {

FrictionCurve::FrictionCurve(std::vector<FrictionCurvePoint> points_) : points(std::move(points_)) {
    if (points.empty()) {
        throw std::invalid_argument("a friction curve needs at least one point");
    }
    for (size_t i = 0; i < points.size(); ++i) {
        if (points[i].Slip < 0.0f || points[i].Grip < 0.0f || (i > 0 && points[i].Slip <= points[i - 1].Slip)) {
            throw std::invalid_argument("friction curve points must have rising slip and no negative values");
        }
        // Strictly greater, so of equal peaks the one at the lowest slip is kept.
        if (points[i].Grip > peakGrip) {
            peakGrip = points[i].Grip;
            peakSlip = points[i].Slip;
        }
    }
}

float FrictionCurve::Evaluate(float slip) const {
    if (points.empty()) {
        return 0.0f;
    }
    if (slip <= points.front().Slip) {
        // Below the first point the curve runs linearly to zero at zero slip.
        const FrictionCurvePoint& p = points.front();
        // A first point at slip 0 returns its own grip, avoiding a division by zero.
        return p.Slip > 0.0f ? p.Grip * std::max(slip, 0.0f) / p.Slip : p.Grip;
    }
    for (size_t i = 1; i < points.size(); ++i) {
        if (slip <= points[i].Slip) {
            const FrictionCurvePoint& a = points[i - 1];
            const FrictionCurvePoint& b = points[i];
            // Between {0.14, 1.0} and {0.4, 0.85}, slip 0.27 gives t = 0.5 and grip 0.925.
            const float t = (slip - a.Slip) / (b.Slip - a.Slip);
            return a.Grip + (b.Grip - a.Grip) * t;
        }
    }
    return points.back().Grip;
}

float FrictionCurve::SlidingGrip(float slip) const {
    return slip <= peakSlip ? peakGrip : Evaluate(slip);
}

}  // namespace vp
