#pragma once
// The shift zones on the RPM meter: the GOOD span (both GOOD zones with PERFECT between them)
// and the PERFECT zone, each a filled arc of the half dial laid over the dial picture, faded
// in whenever they are redrawn. The two are told apart by shape as well as colour: the PERFECT
// arc stands out past the GOOD one's rim. How they look is a ZoneStyle (a colour-blind palette
// swaps in through SetStyle). Owned by the player's dashboard part; the zone pictures
// belong to the dashboard template.

#include "core/CO.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

class ShiftZoneMeter {
public:
    static constexpr float SHIFT_ZONE_FADE_SEC = 0.7f;

    struct ZoneStyle {
        engine::Color goodTint = engine::Color::White();     // over the zone pictures' own colours
        engine::Color perfectTint = engine::Color::White();
        float perfectRadiusScale = 1.08f;  // the PERFECT arc's radius over the GOOD arc's, >= 1
    };

    void Bind(engine::Handle<engine::GameObject> goodZone, engine::Handle<engine::GameObject> perfectZone);
    void SetStyle(const ZoneStyle& style);
    const ZoneStyle& Style() const { return style; }
    // Draws the two ranges (RPM) and fades them in.
    void Show(float goodMinRPM, float goodMaxRPM, float perfectMinRPM, float perfectMaxRPM);
    // No zones on the dial (no up-shift left to judge).
    void Hide();

    // A zone as a radial arc: 0 RPM at the dial's left end (180° in the widgets' clockwise
    // convention), CO::ENGINE_METER_MAX_RPM at the right end.
    static float ArcOriginDegrees(float minRPM) { return 180.0f + 180.0f * minRPM / CO::ENGINE_METER_MAX_RPM; }
    static float ArcFill(float minRPM, float maxRPM) { return (maxRPM - minRPM) / CO::ENGINE_METER_MAX_RPM; }

private:
    engine::Handle<engine::GameObject> good, perfect;
    ZoneStyle style;
};
