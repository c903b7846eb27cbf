/*
 * Samples the vehicle once a frame into parameters that the voices' fill functions read when they
 * render. Start builds the engine voice, and the turbo voices follow after the delay, from Start
 * itself or a later Update. The on/off choices are stored apart from the voices, so they hold
 * before the voices exist and while the component is disabled.
 */
#include "vehiclephysics/sound/VehicleSound.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/World.h"
#include "vehiclephysics/components/VehicleController.h"

#include <algorithm>

namespace vp {

namespace {
constexpr float BLOW_OFF_MIN_BOOST = 0.3f;     // less boost than this dumps too quietly to hear
constexpr float BLOW_OFF_THROTTLE_DROP = 0.5f; // a throttle fall of this much in a frame is a lift-off
}  // namespace

void VehicleSound::ReadFields(engine::FieldReader& fields) {
    fields.Read("turboSoundDelaySec", TurboSoundDelaySec);
    fields.Read("cylinders", Cylinders);
    if (Cylinders < 1) {
        fields.Fail("cylinders", "must be at least 1");
    }
    if (TurboSoundDelaySec < 0.0f) {
        fields.Fail("turboSoundDelaySec", "must not be negative");
    }
}

void VehicleSound::Start() {
    controller = GetComponent<VehicleController>();
    engineSynth = std::make_unique<EngineSoundSynth>(Cylinders);
    // Fills the parameters before the voice starts, so the first block already has the vehicle's
    // values. The synthesizer must exist by then too, as the fill function dereferences it.
    WriteParameters();
    engineVoice = std::make_unique<engine::ProceduralVoice>([this](float* out, int frames, int sampleRate) {
        engineSynth->Render(out, frames, sampleRate, {rpm.Get(), load.Get(), engineVolume.Get()});
    });
    engineVoice->Start();
    started = true;
    if (TurboSoundDelaySec <= 0.0f) {
        CreateTurboSources();
    }
}

void VehicleSound::Update() {
    if (!started) {
        return;
    }
    sinceStartSec += GetWorld().GetClock().DeltaTime();
    // The whistle voice stands for both turbo voices here, since they are created together.
    if (!whistleVoice && sinceStartSec >= TurboSoundDelaySec) {
        CreateTurboSources();
    }
    WriteParameters();
}

void VehicleSound::WriteParameters() {
    const Vehicle* v = controller ? controller->GetVehicle() : nullptr;
    // Without a vehicle the volumes go to 0, and the synthesizers glide to silence over their next
    // block.
    if (v == nullptr) {
        rpm.Set(0.0f);
        load.Set(0.0f);
        engineVolume.Set(0.0f);
        boost.Set(0.0f);
        turboVolume.Set(0.0f);
        return;
    }
    const float master = std::max(controller->MasterVolume, 0.0f);
    rpm.Set(v->GetEngine().RPM());
    load.Set(v->EngineLoad());
    engineVolume.Set(master * std::max(controller->EngineRunningBaseVolume, 0.0f));
    // Engines without forced induction report 0 boost, which mutes the whistle and rules out
    // blow-offs.
    const float b = v->GetEngine().Settings().ForcedInduction.Enabled ? v->GetEngine().Boost() : 0.0f;
    boost.Set(b);
    turboVolume.Set(master);
    // Lift-off or a shift on boost: the throttle reaching the engine falls sharply.
    const float throttle = v->EffectiveThrottle();
    // Compares neighbouring frames only: 0.9 to 0.3 at boost 0.5 counts, but the same fall spread
    // evenly over three frames does not, nor does any fall at boost 0.2.
    if (lastThrottle - throttle >= BLOW_OFF_THROTTLE_DROP && b >= BLOW_OFF_MIN_BOOST) {
        ++blowOffs;
        // Set before the count, because the flutter takes a changed count as its cue to use this
        // boost.
        blowOffBoost.Set(b);
        blowOffCount.Set(static_cast<float>(blowOffs));
    }
    lastThrottle = throttle;
}

void VehicleSound::CreateTurboSources() {
    whistleVoice = std::make_unique<engine::ProceduralVoice>([this](float* out, int frames, int sampleRate) {
        whistleSynth.Render(out, frames, sampleRate, {boost.Get(), turboVolume.Get(), 0.0f, 0.0f});
    });
    flutterVoice = std::make_unique<engine::ProceduralVoice>([this](float* out, int frames, int sampleRate) {
        flutterSynth.Render(out, frames, sampleRate, {boost.Get(), turboVolume.Get(), blowOffCount.Get(), blowOffBoost.Get()});
    });
    // Applies a choice made before the voice existed. A voice left stopped because the component
    // is inactive is started by OnEnable.
    if (whistleOn && IsActiveAndEnabled()) whistleVoice->Start();
    if (flutterOn && IsActiveAndEnabled()) flutterVoice->Start();
}

void VehicleSound::SetTurboWhistleOn(bool on) {
    whistleOn = on;
    if (!whistleVoice) return;
    // Switching on while inactive only records the choice, whereas switching off stops the voice
    // in either case.
    if (on && IsActiveAndEnabled()) whistleVoice->Start();
    if (!on) whistleVoice->Stop();
}

void VehicleSound::SetTurboFlutterOn(bool on) {
    flutterOn = on;
    if (!flutterVoice) return;
    if (on && IsActiveAndEnabled()) flutterVoice->Start();
    if (!on) flutterVoice->Stop();
}

void VehicleSound::OnDisable() {
    for (auto* voice : {engineVoice.get(), whistleVoice.get(), flutterVoice.get()}) {
        if (voice) voice->Stop();
    }
}

void VehicleSound::OnEnable() {
    // Before Start has run there are no voices to resume.
    if (!started) return;
    if (engineVoice) engineVoice->Start();
    if (whistleVoice && whistleOn) whistleVoice->Start();
    if (flutterVoice && flutterOn) flutterVoice->Start();
}

void VehicleSound::OnDestroy() {
    // The fill functions capture this, so the voices are stopped while the parameters and
    // synthesizers they use still exist.
    OnDisable();
}

}  // namespace vp
