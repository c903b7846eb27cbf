// deadshift-engine-sample: the engine without a window. Loads a scene file, drives a car
// through zombies for a few hundred frames on a manual clock (tasks, tweens, trigger
// contacts, ray casts), changes scene through the fader and prints what happened.
#include "core/CoreComponents.h"
#include "core/FadeManager.h"
#include "engine/physics/Collider.h"
#include "engine/registration/EngineComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/TemplateError.h"
#include "engine/scene/World.h"
#include "engine/tasks/Wait.h"
#include "engine/time/ManualClock.h"
#include "engine/tween/TweenManager.h"

#include <cstdio>
#include <exception>
#include <string>

namespace {

double Now(const engine::World& w) { return w.GetClock().GameTime(); }

// A zombie that pulses in size until the car touches it, then shrinks away and is removed.
class SampleZombie : public engine::Component {
public:
    float pulseSeconds = 0.5f;  // s, one half of the pulse

    void ReadFields(engine::FieldReader& f) override { f.Read("pulseSeconds", pulseSeconds); }
    void Start() override {
        GetWorld().Tweens().Scale(GetTransform(), {1.15f, 1.15f, 1.15f}, pulseSeconds)->SetLoops(-1, engine::LoopType::Yoyo);
    }
    void OnTriggerEnter(engine::Collider& other) override {
        if (!other.GetGameObject().CompareTag("Player")) return;
        auto& tweens = GetWorld().Tweens();
        tweens.Kill(GetGameObject());
        tweens.Scale(GetTransform(), engine::Vector3::Zero(), 0.3f)->SetEase(engine::Ease::InCirc);
        GetWorld().Destroy(GetGameObject(), 0.3f);
    }
};

// The car: reports contacts, fires a ray ahead once a second, brakes on a zombie, and at the
// finish asks the fader for the next scene.
class SampleCar : public engine::Component {
public:
    float finishZ = 100.0f;  // m

    void ReadFields(engine::FieldReader& f) override { f.Require("finishZ", finishZ); }
    void Start() override { StartTask(Gun(), "Gun"); }
    void Update() override {
        if (!finished && GetTransform().Position().z >= finishZ) {
            finished = true;
            std::printf("%6.2f s  crossed the finish at z %.1f, fading to the next scene\n", Now(GetWorld()),
                        GetTransform().Position().z);
            GetComponent<engine::Rigidbody>()->velocity = engine::Vector3::Zero();
            FadeManager::In(GetWorld())->LoadScene("EngineSampleFinish", 1.0f);
        }
    }
    void OnTriggerEnter(engine::Collider& other) override {
        std::printf("%6.2f s  hit %s at z %.1f\n", Now(GetWorld()), other.GetGameObject().Name().c_str(),
                    GetTransform().Position().z);
        GetComponent<engine::Rigidbody>()->velocity *= 0.8f;  // a zombie brakes the car
    }

private:
    engine::Task Gun() {
        for (;;) {
            co_await engine::WaitSeconds(1.0f);
            const engine::Vector3 muzzle = GetTransform().Find("GunPoint")->Position();
            const auto hit = GetWorld().Physics().Raycast(muzzle, {0.0f, -0.05f, 1.0f}, 50.0f);
            if (hit)
                std::printf("%6.2f s  gun sees %s %.1f m ahead\n", Now(GetWorld()), hit->object->Name().c_str(),
                            hit->distance);
        }
    }
    bool finished = false;
};

// Shows the result logo when the finish scene opens.
class SampleLogo : public engine::Component {
public:
    void Start() override {
        GetWorld().Tweens().Scale(GetTransform(), engine::Vector3::One(), 0.5f)->SetEase(engine::Ease::OutCubic)
            .OnComplete([this] { std::printf("%6.2f s  result logo shown\n", Now(GetWorld())); });
    }
};

}  // namespace

int main() {
    engine::RegisterEngineComponents();
    RegisterCoreComponents();
    engine::ComponentRegistry::Register<SampleZombie>("SampleZombie");
    engine::ComponentRegistry::Register<SampleCar>("SampleCar");

    engine::ManualClock clock;
    engine::World world(clock);
    world.Scenes().RegisterFile("EngineSample", "Scenes/Sample/EngineSample");
    world.Scenes().RegisterFile("EngineSampleFinish", "Scenes/Sample/EngineSampleFinish", [](engine::World& w) {
        if (auto* logo = w.Find("ResultLogo")) logo->AddComponent<SampleLogo>();
    });
    try {
        world.LoadSceneNow("EngineSample");
        std::printf("loaded %s: %zu objects, %zu colliders\n", world.ActiveSceneName().c_str(), world.ObjectCount(),
                    world.Physics().ColliderCount());
        constexpr float FRAME = 1.0f / 60.0f;  // s
        int frames = 0;
        for (; frames < 900; ++frames) {
            clock.Advance(FRAME);
            world.RunFrame();
            FadeManager* fader = FadeManager::In(world);
            if (world.ActiveSceneName() == "EngineSampleFinish" && fader && !fader->isFading) break;
        }
        std::printf("finished in %s after %d frames, %zu objects, fader alpha %.2f\n", world.ActiveSceneName().c_str(),
                    frames, world.ObjectCount(), FadeManager::In(world)->fadeAlpha);
        return world.ActiveSceneName() == "EngineSampleFinish" ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "engine sample failed: %s\n", e.what());
        return 1;
    }
}
