// One frame of a race-sized scene: 500 objects, each with a component that updates and a
// running tween, and 300 colliders (a few moving trigger bodies among static zombies and
// scenery) with a ray cast every frame. Goal: under 0.5 ms per frame.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "engine/tween/TweenManager.h"

#include <benchmark/benchmark.h>

namespace {

struct Drifter : engine::Component {
    float phase = 0.0f;
    void Update() override { phase += GetWorld().GetClock().DeltaTime(); }
};

struct Gun : engine::Component {
    int hits = 0;
    void Update() override {
        const engine::Vector3 from = GetTransform().Position();
        if (GetWorld().Physics().Raycast(from, {0.0f, 0.0f, 1.0f}, 200.0f)) ++hits;
    }
};

void BuildScene(engine::World& world) {
    for (int i = 0; i < 500; ++i) {
        engine::GameObject& o = world.CreateGameObject("Object" + std::to_string(i));
        o.GetTransform().SetPosition({(i % 2 == 0) ? 14.0f : 21.2f, 0.5f, static_cast<float>(i)});
        o.AddComponent<Drifter>();
        world.Tweens()
            .Scale(o.GetTransform(), {1.2f, 1.2f, 1.2f}, 0.5f + 0.001f * static_cast<float>(i))
            ->SetLoops(-1, engine::LoopType::Yoyo);
        if (i < 290) {
            if (i % 3 == 0) {
                o.AddComponent<engine::BoxCollider>().size = {1.0f, 2.0f, 1.0f};
            } else {
                auto& zombie = o.AddComponent<engine::SphereCollider>();
                zombie.radius = 0.5f;
                zombie.isTrigger = true;
            }
        } else if (i < 300) {
            auto& body = o.AddComponent<engine::Rigidbody>();
            body.isKinematic = true;
            o.AddComponent<engine::BoxCollider>().size = {2.0f, 1.0f, 4.0f};
        }
    }
    world.CreateGameObject("GunPoint").AddComponent<Gun>();
}

void BM_EngineFrame(benchmark::State& state) {
    const float frame = 1.0f / static_cast<float>(state.range(0));  // s
    engine::ManualClock clock;
    engine::World world(clock);
    BuildScene(world);
    clock.Advance(frame);
    world.RunFrame();  // the Start pass
    for (auto _ : state) {
        clock.Advance(frame);
        world.RunFrame();
    }
    state.counters["colliders"] = static_cast<double>(world.Physics().ColliderCount());
    state.counters["tweens"] = world.Tweens().ActiveCount();
}
// 60 fps (a fixed step on most frames) and 50 fps (one fixed step on every frame).
BENCHMARK(BM_EngineFrame)->Arg(60)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
