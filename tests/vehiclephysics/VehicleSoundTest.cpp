// The vehicle's sounds rendered offline: the engine note's pitch follows RPM, its level the
// load and the volume, and it never clips; the turbo whistle rises with boost and the
// flutter plays a burst after a blow-off. Then the component on a car from its template,
// headless: the turbo sources appear a moment after start-up and stay off once switched off.
#include "presentation/world/WorldComponents.h"
#include "engine/registration/EngineComponents.h"
#include "support/WorldFixture.h"
#include "vehiclephysics/components/VehicleController.h"
#include "vehiclephysics/registration/VehiclePhysicsComponents.h"
#include "vehiclephysics/sound/EngineSoundSynth.h"
#include "vehiclephysics/sound/TurboSoundSynth.h"
#include "vehiclephysics/sound/VehicleSound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int RATE = 44100;   // Hz

// Renders seconds of sound in mixer-sized blocks with the same input.
template <typename Synth, typename Input>
std::vector<float> Render(Synth& synth, const Input& input, float seconds) {
    std::vector<float> out(static_cast<size_t>(seconds * RATE));
    for (size_t at = 0; at < out.size(); at += 512) {
        const int frames = static_cast<int>(std::min<size_t>(512, out.size() - at));
        synth.Render(out.data() + at, frames, RATE, input);
    }
    return out;
}

// Rising crossings with a little hysteresis, so noise at the zero line does not count.
int Cycles(const std::vector<float>& s, float threshold) {
    int n = 0;
    bool low = true;
    for (float x : s) {
        if (low && x > threshold) {
            ++n;
            low = false;
        } else if (!low && x < -threshold) {
            low = true;
        }
    }
    return n;
}

float Rms(const std::vector<float>& s, size_t from = 0, size_t to = 0) {
    to = to == 0 ? s.size() : to;
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
}

float Peak(const std::vector<float>& s) {
    float p = 0.0f;
    for (float x : s) p = std::max(p, std::isfinite(x) ? std::fabs(x) : 99.0f);
    return p;
}

}  // namespace

TEST(EngineSound, PitchFollowsRpmLevelFollowsLoadAndVolumeAndNothingClips) {
    auto cycles = [](float rpm) {
        vp::EngineSoundSynth synth(4);
        return Cycles(Render(synth, vp::EngineSoundSynth::Input{rpm, 0.5f, 1.0f}, 1.0f), 0.02f);
    };
    const int at1500 = cycles(1500.0f);
    const int at3000 = cycles(3000.0f);
    const int at6000 = cycles(6000.0f);
    EXPECT_GT(at1500, 20);
    EXPECT_NEAR(static_cast<float>(at3000) / at1500, 2.0f, 0.3f);
    EXPECT_NEAR(static_cast<float>(at6000) / at3000, 2.0f, 0.3f);

    auto rms = [](float load, float volume) {
        vp::EngineSoundSynth synth(4);
        return Rms(Render(synth, vp::EngineSoundSynth::Input{3000.0f, load, volume}, 0.5f));
    };
    EXPECT_GT(rms(1.0f, 1.0f), rms(0.0f, 1.0f) * 1.3f);
    EXPECT_GT(rms(0.5f, 2.0f), rms(0.5f, 1.0f) * 1.5f);   // the race's master volume 2.0 is heard
    for (float rpm : {0.0f, 900.0f, 7000.0f}) {
        vp::EngineSoundSynth synth(8);
        EXPECT_EQ(Peak(Render(synth, vp::EngineSoundSynth::Input{rpm, 1.0f, 0.0f}, 0.2f)), 0.0f) << rpm;
    }

    // Loudest case, and a jump from idle to the top between two blocks.
    vp::EngineSoundSynth loud(10);
    EXPECT_LT(Peak(Render(loud, vp::EngineSoundSynth::Input{8000.0f, 1.0f, 8.0f}, 0.5f)), 1.0f);
    vp::EngineSoundSynth jump(4);
    std::vector<float> a = Render(jump, vp::EngineSoundSynth::Input{900.0f, 0.0f, 2.0f}, 0.1f);
    std::vector<float> b = Render(jump, vp::EngineSoundSynth::Input{8000.0f, 1.0f, 2.0f}, 0.1f);
    EXPECT_LT(Peak(b), 1.0f);
    EXPECT_LT(std::fabs(b.front() - a.back()), 0.2f);   // glides, no click at the block edge
}

TEST(TurboSound, WhistleRisesWithBoostAndFlutterBurstsAfterABlowOff) {
    using Input = vp::TurboSoundSynth::Input;
    vp::TurboSoundSynth quiet(vp::TurboSoundSynth::Kind::WHISTLE);
    EXPECT_EQ(Peak(Render(quiet, Input{0.0f, 2.0f}, 0.2f)), 0.0f);
    vp::TurboSoundSynth low(vp::TurboSoundSynth::Kind::WHISTLE);
    vp::TurboSoundSynth high(vp::TurboSoundSynth::Kind::WHISTLE);
    const std::vector<float> lowSound = Render(low, Input{0.3f, 2.0f}, 0.5f);
    const std::vector<float> highSound = Render(high, Input{1.0f, 2.0f}, 0.5f);
    EXPECT_GT(Cycles(highSound, 0.0005f), Cycles(lowSound, 0.0005f) * 2);
    EXPECT_GT(Rms(highSound), Rms(lowSound) * 3.0f);
    EXPECT_LT(Peak(Render(high, Input{1.0f, 40.0f}, 0.2f)), 1.0f);

    vp::TurboSoundSynth flutter(vp::TurboSoundSynth::Kind::FLUTTER);
    EXPECT_EQ(Peak(Render(flutter, Input{0.9f, 2.0f, 0.0f, 0.0f}, 0.2f)), 0.0f);   // on boost, no blow-off yet
    const std::vector<float> burst = Render(flutter, Input{0.2f, 2.0f, 1.0f, 0.9f}, 1.0f);
    EXPECT_GT(Rms(burst, 0, RATE / 10), 0.02f);
    EXPECT_LT(Rms(burst, RATE * 9 / 10, burst.size()), 1e-4f);   // and it dies away
    EXPECT_LT(Peak(burst), 1.0f);
}

namespace {

class VehicleSoundTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        engine::RegisterEngineComponents();
        vp::RegisterVehiclePhysicsComponents();
        RegisterWorldComponents();  // the templates carry their looks
        car = world.Instantiate("Prefabs/Vehicles/Vehicle_HotHatch", {14.0f, 0.5f, 0.0f});
        ASSERT_NE(car, nullptr);
        controller = car->GetComponent<vp::VehicleController>();
        sound = car->GetComponent<vp::VehicleSound>();
        ASSERT_NE(sound, nullptr);
        vp::Engine& engine = controller->GetVehicle()->GetEngine();
        engine.Settings().ForcedInduction.Enabled = true;
        engine.Settings().ForcedInduction.PowerGainMultiplier = 1.4f;
        engine.Settings().ForcedInduction.SpoolUpTimeSec = 0.4f;
    }
    engine::GameObject* car = nullptr;
    vp::VehicleController* controller = nullptr;
    vp::VehicleSound* sound = nullptr;
};

}  // namespace

TEST_F(VehicleSoundTest, TurboSourcesAppearAfterStartUpAndStayOffOnceSwitchedOff) {
    Frame();
    EXPECT_FALSE(sound->HasTurboWhistleSource());
    EXPECT_FALSE(sound->HasTurboFlutterSource());
    RunFor(sound->TurboSoundDelaySec + 0.1f);
    ASSERT_TRUE(sound->HasTurboWhistleSource());
    ASSERT_TRUE(sound->HasTurboFlutterSource());
    sound->SetTurboWhistleOn(false);
    sound->SetTurboFlutterOn(false);
    car->SetActive(false);
    car->SetActive(true);
    EXPECT_FALSE(sound->IsTurboWhistleOn());
    EXPECT_FALSE(sound->IsTurboFlutterOn());
}

TEST_F(VehicleSoundTest, VolumesFollowTheControllerAndALiftOffOnBoostBlowsOff) {
    controller->MasterVolume = 2.0f;
    controller->EngineRunningBaseVolume = 1.0f;
    Frame();
    EXPECT_FLOAT_EQ(sound->EngineVolume(), 2.0f);
    EXPECT_FLOAT_EQ(sound->TurboVolume(), 2.0f);

    controller->Inputs().Throttle = 1.0f;   // revving in neutral spools the turbo up
    RunFor(1.0f);
    ASSERT_GT(controller->GetVehicle()->GetEngine().Boost(), 0.5f);
    EXPECT_EQ(sound->BlowOffCount(), 0);
    controller->Inputs().Throttle = 0.0f;
    RunFor(0.1f);
    EXPECT_EQ(sound->BlowOffCount(), 1);
    RunFor(0.5f);
    EXPECT_EQ(sound->BlowOffCount(), 1);   // one lift-off, one blow-off
}
