/*
 * Draws the GOOD and PERFECT spans by turning RPM ranges into the start angle and fill of two arc
 * images. Bind supplies the zone objects and applies the stored style; after that Show and Hide
 * may be called in any order.
 */
#include "race/ShiftZoneMeter.h"

#include "engine/ui/Image.h"
#include "presentation/MarroEffect.h"

namespace {

// A range from a quarter to half of the meter's maximum starts at 180 + 45 = 225 degrees with a
// fill of 0.25.
void PlaceZone(engine::GameObject* zone, float minRPM, float maxRPM) {
    if (!zone) return;
    auto* image = zone->GetComponent<engine::Image>();
    if (!image) return;
    image->fillOriginDegrees = ShiftZoneMeter::ArcOriginDegrees(minRPM);
    image->fillAmount = ShiftZoneMeter::ArcFill(minRPM, maxRPM);
}

}  // namespace

void ShiftZoneMeter::Bind(engine::Handle<engine::GameObject> goodZone, engine::Handle<engine::GameObject> perfectZone) {
    good = goodZone;
    perfect = perfectZone;
    // A style set before the zones were known is kept, and reaches them here.
    SetStyle(style);
}

void ShiftZoneMeter::SetStyle(const ZoneStyle& value) {
    style = value;
    if (engine::GameObject* zone = good.Get())
        if (auto* image = zone->GetComponent<engine::Image>()) image->color = style.goodTint;
    if (engine::GameObject* zone = perfect.Get()) {
        if (auto* image = zone->GetComponent<engine::Image>()) image->color = style.perfectTint;
        const float s = style.perfectRadiusScale;
        zone->GetTransform().SetLocalScale({s, s, 1.0f});
    }
}

void ShiftZoneMeter::Show(float goodMinRPM, float goodMaxRPM, float perfectMinRPM, float perfectMaxRPM) {
    // Both zones go dark before either arc moves, so the old picture never jumps to the new range.
    for (engine::GameObject* zone : {good.Get(), perfect.Get()})
        if (zone) zone->SetActive(false);
    PlaceZone(good.Get(), goodMinRPM, goodMaxRPM);
    PlaceZone(perfect.Get(), perfectMinRPM, perfectMaxRPM);
    for (engine::GameObject* zone : {good.Get(), perfect.Get()})
        if (zone) MarroEffect::FadeIn(*zone, SHIFT_ZONE_FADE_SEC, nullptr, 0.0f);
}

void ShiftZoneMeter::Hide() {
    for (engine::GameObject* zone : {good.Get(), perfect.Get()})
        if (zone) zone->SetActive(false);
}
