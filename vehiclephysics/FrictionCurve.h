#pragma once
// A tire's longitudinal friction curve: grip (a force coefficient, multiplied by the wheel's
// normal load and its controller's forward force coefficient) as a function of normalised
// slip. Piecewise linear through its points, flat beyond the last one. Owned by a
// FrictionPreset; immutable after construction, so presets can be shared by every wheel.
//
// The curve rises from 0 to its peak and then falls to a sliding value. A gripping tire can
// hold any force up to the peak; a sliding one delivers the falling part of the curve, which
// is what makes a spinning wheel lose time.

#include <vector>

namespace vp {

struct FrictionCurvePoint {
    float Slip = 0.0f;   // normalised slip, >= 0
    float Grip = 0.0f;   // force coefficient, >= 0
};

class FrictionCurve {
public:
    FrictionCurve() = default;
    // Points sorted by slip, at least one; the first should start at slip 0.
    explicit FrictionCurve(std::vector<FrictionCurvePoint> points);

    float Evaluate(float slip) const;   // slip >= 0
    // The force coefficient a sliding tire delivers: the peak until the curve has passed it,
    // the falling part afterwards.
    float SlidingGrip(float slip) const;
    float PeakGrip() const { return peakGrip; }
    float PeakSlip() const { return peakSlip; }
    const std::vector<FrictionCurvePoint>& Points() const { return points; }

private:
    std::vector<FrictionCurvePoint> points;
    float peakGrip = 0.0f;
    float peakSlip = 0.0f;
};

}  // namespace vp
