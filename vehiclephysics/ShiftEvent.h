#pragma once
// One gear change as the transmission reports it, raised when the new gear has been entered.

namespace vp {

struct ShiftEvent {
    int FromGear = 0;        // 0 neutral, 1 first, ..., negative reverse
    int ToGear = 0;
    float FromRPM = 0.0f;    // RPM: the engine speed when the shift began (clutch still engaged)
    bool IsUpShift = false;  // ToGear > FromGear
};

}  // namespace vp
