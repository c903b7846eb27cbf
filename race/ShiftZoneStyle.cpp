#include "race/ShiftZoneStyle.h"

#include "core/ConfigManager.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "presentation/ShiftZonePalette.h"
#include "race/PlayerHud.h"

#include <cmath>
#include <numbers>

namespace zp = shift_zone_palette;

namespace {

engine::Image* ImageAt(engine::Transform& canvas, const char* path) {
    engine::Transform* t = canvas.Find(path);
    return t ? t->GetGameObject().GetComponent<engine::Image>() : nullptr;
}

}  // namespace

void ShiftZoneStyle::Awake() {
    good = ImageAt(GetTransform(), PlayerHud::PATH_SHIFT_ZONE_GOOD);
    perfect = ImageAt(GetTransform(), PlayerHud::PATH_SHIFT_ZONE_PERFECT);
    if (!good || !perfect) {
        engine::Log::Error("race", "the meter's shift zones are missing; their style is not shown");
        return;
    }
    // The marker, drawn over the dial beside the zones (a child of the dashboard).
    engine::GameObject& m = GetWorld().CreateGameObject(MARKER_NAME, perfect->GetTransform().Parent());
    auto& rect = m.AddComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
    rect.sizeDelta = {24.0f, 20.0f};
    auto& image = m.AddComponent<engine::Image>();
    image.SetSprite(zp::SPRITE_PERFECT_MARKER);
    image.raycastTarget = false;
    m.SetActive(false);
    marker = &m;
    const ConfigManager* config = ConfigManager::Of(GetWorld());
    UseColorBlindSafe(config && config->IsColorBlindZones);
}

void ShiftZoneStyle::UseColorBlindSafe(bool safe) {
    if (good) good->SetSprite(safe ? zp::SPRITE_GOOD_SAFE : zp::SPRITE_GOOD);
    if (perfect) perfect->SetSprite(safe ? zp::SPRITE_PERFECT_SAFE : zp::SPRITE_PERFECT);
}

void ShiftZoneStyle::LateUpdate() {
    engine::GameObject* m = marker.Get();
    engine::Image* zone = perfect.Get();
    if (!m || !zone) return;
    const bool shown = zone->IsActiveAndEnabled() && zone->fillAmount > 0.0f;
    if (m->ActiveSelf() != shown) m->SetActive(shown);
    if (!shown) return;
    // The middle of the arc, in the fill's convention (degrees clockwise on screen from +x;
    // a half-dial fill of 1 spans 180 degrees).
    const float degrees = zone->fillOriginDegrees + zone->fillAmount * 180.0f * 0.5f;
    const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    const engine::RectTransform* dial = zone->GetComponent<engine::RectTransform>();
    const engine::Vector2 centre = dial ? dial->AnchoredPosition() : engine::Vector2{};
    auto* rect = m->GetComponent<engine::RectTransform>();
    rect->SetAnchoredPosition({centre.x + MARKER_RADIUS * std::cos(rad), centre.y + MARKER_RADIUS * std::sin(rad)});
    // The wedge points down: the PERFECT zone lies on the upper half of the dial, where that
    // is towards the band.
    // It shows as the zone does: the meter fades the zone in.
    if (auto* image = m->GetComponent<engine::Image>()) image->color.a = zone->color.a;
}
