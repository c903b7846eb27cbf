#pragma once
// The shift zones' look on the race's RPM meter: the standard pictures, or the colour-blind
// safe ones when the configuration asks (ConfigManager::IsColorBlindZones; the palette is
// presentation/ShiftZonePalette), and in both a small wedge outside the dial pointing at the
// middle of the PERFECT zone whenever the meter shows it. The meter itself (ShiftZoneMeter)
// places and fades the zones; this part only chooses their pictures and follows the PERFECT
// arc with the marker. Sits on the race canvas; the marker is its own child of the dashboard.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class ShiftZoneStyle : public engine::Component {
public:
    static constexpr float MARKER_RADIUS = 190.0f;  // clear of the PERFECT arc, which the meter scales 1.08  // canvas units from the dial's centre
    static constexpr const char* MARKER_NAME = "ImageShiftZonePerfectMarker";

    // True: the colour-blind safe pictures (else the configuration decides, at Awake).
    void UseColorBlindSafe(bool safe);
    void Awake() override;
    void LateUpdate() override;

    engine::GameObject* Marker() const { return marker.Get(); }

private:
    engine::Handle<engine::Image> good, perfect;
    engine::Handle<engine::GameObject> marker;
};
