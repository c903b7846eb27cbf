#include "vehiclephysics/components/PressButton.h"

namespace vp {

void PressButton::LateUpdate() {
    // What this frame showed stays visible to the next fixed steps; then only the finger counts.
    heldOver = forced;
    forced = false;
}

}  // namespace vp
