// What a play script costs the frame it watches: a wait-object step looks its object up
// after every frame, in a scene as full as a race (a thousand zombies with their bars).

#include "engine/playscript/ObjectFinder.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_FindObjectByPathAmongThousands(benchmark::State& state) {
    engine::ManualClock clock;
    engine::World world(clock);
    engine::GameObject& stage = world.CreateGameObject("Stage");
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject& zombie = world.CreateGameObject("Zombie" + std::to_string(i), &stage.GetTransform());
        world.CreateGameObject("Bar", &zombie.GetTransform());
    }
    engine::GameObject& canvas = world.CreateGameObject("CanvasRace");
    world.CreateGameObject("ButtonShift", &canvas.GetTransform());
    for (auto _ : state) benchmark::DoNotOptimize(engine::ObjectFinder::Find(world, "CanvasRace/ButtonShift"));
}
BENCHMARK(BM_FindObjectByPathAmongThousands)->Unit(benchmark::kMicrosecond);

}  // namespace
