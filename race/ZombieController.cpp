#include "race/ZombieController.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "core/CO.h"
#include "presentation/MarroEffect.h"
#include "presentation/world/ZombieLook.h"
#include "race/BulletInfo.h"

#include <string>

namespace {
// A splash reaches every zombie whose collider comes within the blast radius of the hit
// one, at any height: the sweep runs straight up from the zombie's feet as far as it goes.
constexpr float SPLASH_SWEEP_LENGTH = 1.0e6f;  // m
const std::string HIT_POINT_CURSOR_PATH = "CanvasHPBar/" + std::string(CO::NAME_ZOMBIE_CURSOR);
}  // namespace

void ZombieController::TakeDamage(float damage) {
    if (dead) return;
    HP -= damage;
    if (ZombieLook* bar = Look()) bar->HitPoints = HP;
    if (HP <= 0.0f) {
        runOver = damage >= CO::INSTANT_DEATH_DAMAGE;
        Die();
    }
}

void ZombieController::HitBullet(const BulletInfo& bullet) {
    const float damage = bullet.Damage;
    const float blastRadius = bullet.BlastRadius;
    const engine::Vector3 at = GetTransform().Position();
    TakeDamage(damage);
    if (!(blastRadius > 0.0f)) return;
    const auto* own = GetComponent<engine::Collider>();
    for (const engine::RaycastHit& hit :
         GetWorld().Physics().SphereCastAll(at, blastRadius, engine::Vector3::Up(), SPLASH_SWEEP_LENGTH)) {
        if (hit.collider == own || !hit.object->CompareTag(CO::TAG_ZOMBIE)) continue;
        if (auto* neighbour = hit.object->GetComponent<ZombieController>()) neighbour->TakeDamage(damage);
    }
}

float ZombieController::CursorAlpha() const {
    const engine::Image* image = cursor.Get();
    return image ? image->color.a : -1.0f;
}

void ZombieController::ReadFields(engine::FieldReader& fields) {
    fields.Read("HP", HP);
    fields.Read("speed", speed);
    fields.Read("isMoveForwad", isMoveForwad);
    if (!(HP > 0.0f)) fields.Fail("HP", "must be above 0");
    if (!(speed >= 0.0f)) fields.Fail("speed", "must be 0 or more");
}

// Ready to take hits as soon as the layout is built, before the zombie's first frame.
void ZombieController::Awake() {
    look = GetGameObject().GetComponentInChildren<ZombieLook>(true);
    if (ZombieLook* bar = Look()) {
        bar->MaxHitPoints = HP;
        bar->HitPoints = HP;
    }
    deathEffect = engine::Template::Load(CO::FILE_PATH_ZOMBIE_DEATH_EFFECT);
}

void ZombieController::Start() {
    if (engine::Transform* mark = GetTransform().Find(HIT_POINT_CURSOR_PATH)) {
        if (auto* image = mark->GetGameObject().GetComponent<engine::Image>()) {
            cursor = image;
            MarroEffect::FadeLoop(mark->GetGameObject(), CO::TUTORIAL_CURSOR_MIN_ALPHA, CO::TUTORIAL_CURSOR_FADE_TIME_SEC);
        }
    }
}

void ZombieController::Update() {
    if (!isMoveForwad || dead) return;
    engine::Transform& t = GetTransform();
    t.Translate(t.Forward() * (speed * GetWorld().GetClock().DeltaTime()));
}

// The bar faces the camera by itself (the chase view draws it as a billboard); what it still
// needs from the zombie is the cursor's blink.
void ZombieController::LateUpdate() {
    if (ZombieLook* bar = Look()) bar->CursorAlpha = CursorAlpha();
}

void ZombieController::Die() {
    dead = true;
    if (deathEffect) GetWorld().Instantiate(*deathEffect, GetTransform().Position());
    GetWorld().Destroy(GetGameObject());
}
