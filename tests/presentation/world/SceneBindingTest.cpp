// The chase view drawn from what the scene holds: cars and zombies made from templates show
// up in the frame where the camera sees them and vanish when destroyed; effects from
// templates play and end; broken world fields name themselves; the rain sky starts and
// stops its rain loop and streaks, and the loop follows the configuration's sound switch.

#include "core/ConfigManager.h"
#include "engine/registration/EngineComponents.h"
#include "engine/platform/Display.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateError.h"
#include "presentation/AudioManager.h"
#include "presentation/world/ChaseCamera.h"
#include "presentation/world/ChaseViewPainter.h"
#include "presentation/world/FieldScenery.h"
#include "presentation/world/ParticleEffect.h"
#include "presentation/world/VehicleModel.h"
#include "presentation/world/WorldComponents.h"
#include "presentation/world/WorldSky.h"
#include "presentation/world/ZombieLook.h"
#include "support/ScopedSaveStore.h"
#include "support/WorldFixture.h"
#include "vehiclephysics/registration/VehiclePhysicsComponents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

using engine::Vector3;

class SceneBindingTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        engine::RegisterEngineComponents();
        vp::RegisterVehiclePhysicsComponents();
        RegisterWorldComponents();
        engine::DisplaySettings s;
        s.headless = true;
        std::string error;
        display = engine::Display::Open(s, &error);
        ASSERT_NE(display, nullptr) << error;
        camera = &world.CreateGameObject("Main Camera").AddComponent<ChaseCamera>();
        camera->Follow({14.0f, 0.0f, 0.0f});
        sky = &world.CreateGameObject("StageSky").AddComponent<WorldSky>();
        world.CreateGameObject("StageScenery").AddComponent<FieldScenery>();
        painter = &world.CreateGameObject("ChaseView").AddComponent<ChaseViewPainter>();
        Frame();
    }

    engine::PixelBuffer Draw() {
        painter->Paint(display->GetRenderer());
        return display->GetRenderer().ReadPixels();
    }

    // Mean colour of a square of pixels round where the camera sees a world point.
    engine::Color Around(const engine::PixelBuffer& p, const Vector3& world, int half = 12) {
        const auto at = painter->View().camera.Project(world);
        EXPECT_TRUE(at.has_value());
        const int cx = static_cast<int>(at->screen.x), cy = static_cast<int>(at->screen.y);
        float r = 0, g = 0, b = 0;
        int n = 0;
        for (int y = cy - half; y <= cy + half; ++y)
            for (int x = cx - half; x <= cx + half; ++x) {
                if (x < 0 || y < 0 || x >= p.Width() || y >= p.Height()) continue;
                r += p.At(x, y).r, g += p.At(x, y).g, b += p.At(x, y).b;
                ++n;
            }
        return {r / n / 255, g / n / 255, b / n / 255};
    }

    static float Distance(const engine::Color& a, const engine::Color& b) {
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
    }

    std::unique_ptr<engine::Display> display;
    ChaseCamera* camera = nullptr;
    WorldSky* sky = nullptr;
    ChaseViewPainter* painter = nullptr;
};

TEST_F(SceneBindingTest, InstantiatedCarAndZombieAreDrawnWhereTheCameraSeesThemUntilDestroyed) {
    const Vector3 carAt{14.0f, 0.0f, 4.0f};
    const Vector3 zombieAt{21.2f, 0.0f, 20.0f};
    const Vector3 carMiddle = carAt + Vector3{0.0f, 0.8f, 0.0f};
    const Vector3 zombieMiddle = zombieAt + Vector3{0.0f, 1.0f, 0.0f};
    const engine::PixelBuffer empty = Draw();

    engine::GameObject* car = world.Instantiate("Prefabs/Vehicles/Vehicle_FamilyCar", carAt);
    ASSERT_NE(car, nullptr);
    ASSERT_NE(car->GetComponent<VehicleModel>(), nullptr);
    engine::GameObject* zombie = world.Instantiate("Prefabs/WorldGallery/Zombie", zombieAt);
    ASSERT_NE(zombie, nullptr);
    Frame();
    const engine::PixelBuffer full = Draw();
    // The family car is painted blue; the road under it is grey.
    const engine::Color car1 = Around(full, carMiddle);
    EXPECT_GT(Distance(car1, Around(empty, carMiddle)), 0.08f);
    EXPECT_GT(car1.b, car1.r) << "the family car's blue paint";
    EXPECT_GT(Distance(Around(full, zombieMiddle, 5), Around(empty, zombieMiddle, 5)), 0.15f);

    // Moving the object moves the drawing.
    car->GetTransform().SetPosition(carAt + Vector3{0.0f, 0.0f, 10.0f});
    const engine::PixelBuffer moved = Draw();
    EXPECT_LT(Distance(Around(moved, carMiddle), Around(empty, carMiddle)), 0.05f);

    world.Destroy(*car);
    world.Destroy(*zombie);
    Frame();
    const engine::PixelBuffer after = Draw();
    EXPECT_LT(Distance(Around(after, zombieMiddle, 5), Around(empty, zombieMiddle, 5)), 0.05f);
    EXPECT_LT(Distance(Around(after, carMiddle + Vector3{0, 0, 10}), Around(empty, carMiddle + Vector3{0, 0, 10})), 0.05f);
}

TEST_F(SceneBindingTest, PartsOfAnotherWorldAreNotDrawn) {
    engine::ManualClock otherClock;
    engine::World other(otherClock);
    other.CreateGameObject("Zombie").AddComponent<ZombieLook>();  // at the origin, nowhere near
    world.MakeCurrent();
    const int before = (Draw(), painter->View().LastTriangleCount());
    other.CreateGameObject("Zombie").AddComponent<ZombieLook>().GetTransform().SetPosition({14.0f, 0.0f, 20.0f});
    EXPECT_EQ((Draw(), painter->View().LastTriangleCount()), before);
}

TEST_F(SceneBindingTest, EffectTemplatesPlayEndAndCanBeStopped) {
    engine::GameObject* fx = world.Instantiate("Prefabs/Effects/Impact", {14.0f, 1.0f, 10.0f});
    ASSERT_NE(fx, nullptr);
    ParticleEffect* effect = fx->GetComponent<ParticleEffect>();
    ASSERT_NE(effect, nullptr);
    Frame();
    ASSERT_NE(effect->System(), nullptr);
    EXPECT_FALSE(effect->HasStopped());
    // Its sparks leave from the object, not from the world's origin.
    ASSERT_FALSE(effect->System()->Particles().empty());
    EXPECT_LT((effect->System()->Particles()[0].position - Vector3{14.0f, 1.0f, 10.0f}).Magnitude(), 2.0f);
    RunFor(5.0f);
    EXPECT_TRUE(effect->HasStopped());

    // A looping effect goes on until stopped, then ends once its particles have faded.
    const auto looping = engine::Template::FromText(
        R"({"name": "Rain", "components": [{"type": "ParticleEffect", "effect": "NovaLife", "looping": true, "playOnAwake": true, "scale": 2}]})",
        "looping");
    ParticleEffect* loop = world.Instantiate(*looping).GetComponent<ParticleEffect>();
    RunFor(5.0f);
    EXPECT_TRUE(loop->IsEmitting());
    loop->Stop();
    RunFor(5.0f);
    EXPECT_TRUE(loop->HasStopped());
}

TEST_F(SceneBindingTest, WrongWorldFieldsAreTemplateErrorsNamingTheField) {
    const struct {
        const char* component;
        const char* field;
    } cases[] = {
        {R"({"type": "ParticleEffect", "effect": "Fireworks"})", "effect"},
        {R"({"type": "ParticleEffect"})", "effect"},
        {R"({"type": "ZombieLook", "maxHitPoints": 0})", "maxHitPoints"},
        {R"({"type": "WorldSky", "sky": "DAWN"})", "sky"},
        {R"({"type": "ChaseCamera", "fieldOfViewDeg": 190})", "fieldOfViewDeg"},
        {R"({"type": "VehicleModel", "bodyKind": "tank"})", "VehicleModel"},
    };
    for (const auto& c : cases) {
        const auto t = engine::Template::FromText(std::string(R"({"name": "Thing", "components": [)") + c.component + "]}",
                                                  "broken");
        try {
            world.Instantiate(*t);
            ADD_FAILURE() << c.component;
        } catch (const engine::TemplateError& e) {
            EXPECT_EQ(e.field, c.field) << c.component;
        }
    }
}

TEST_F(SceneBindingTest, RainSkyPlaysTheRainLoopAndStreaksOnlyWhileItIsOn) {
    EXPECT_FALSE(sky->RainSoundPlaying());
    sky->SetSky(SkyBoxType::RAIN);
    Frame();
    EXPECT_TRUE(sky->RainSoundPlaying());
    EXPECT_NE(painter->View().Rain(), nullptr);
    EXPECT_EQ(sky->AmbientColor().r, SkyBoxLook::AmbientColor(SkyBoxType::RAIN).r);
    // Asking for rain again does not restart the loop.
    const int plays = sky->RainSource().PlayCount();
    sky->SetSky(SkyBoxType::RAIN);
    EXPECT_EQ(sky->RainSource().PlayCount(), plays);

    sky->SetSky(SkyBoxType::NIGHT);
    Frame();
    EXPECT_FALSE(sky->RainSoundPlaying());
    EXPECT_EQ(painter->View().Rain(), nullptr);

    // A bad value changes nothing.
    EXPECT_THROW(sky->SetSky(static_cast<SkyBoxType>(7)), std::invalid_argument);
    EXPECT_EQ(sky->Sky(), SkyBoxType::NIGHT);

    // Switched off under rain, the loop stops; a rain sky from a template starts at once.
    sky->SetSky(SkyBoxType::RAIN);
    sky->GetGameObject().SetActive(false);
    EXPECT_FALSE(sky->RainSoundPlaying());
    const auto rainy = engine::Template::FromText(R"({"name": "Sky", "components": [{"type": "WorldSky", "sky": "rain"}]})",
                                                  "rainy");
    EXPECT_TRUE(world.Instantiate(*rainy).GetComponent<WorldSky>()->RainSoundPlaying());
}

TEST_F(SceneBindingTest, RainLoopFollowsTheSoundSwitchWhileTheRainSkyShows) {
    testing_support::ScopedSaveStore store;
    // Held by the world's source, so the sky still reads it while the world goes.
    const auto config = std::make_shared<ConfigManager>();
    config->IsUseSound = false;
    ConfigManager::SourceOf(world) = [config] { return config.get(); };

    // Sound off: the rain falls silently.
    sky->SetSky(SkyBoxType::RAIN);
    Frame();
    EXPECT_FALSE(sky->RainSoundPlaying());
    EXPECT_NE(painter->View().Rain(), nullptr);

    // Flipped in the options while it rains: the loop follows on the next frame, both ways.
    config->IsUseSound = true;
    Frame();
    EXPECT_TRUE(sky->RainSoundPlaying());
    config->IsUseSound = false;
    Frame();
    EXPECT_FALSE(sky->RainSoundPlaying());

    // The music switch is not the rain's.
    config->IsUseSound = true;
    config->IsUseMusic = false;
    Frame();
    EXPECT_TRUE(sky->RainSoundPlaying());
}

}  // namespace
