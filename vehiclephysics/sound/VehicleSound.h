#pragma once
// A vehicle's sound, on the vehicle's root object beside its VehicleController: the engine
// note from RPM and load at the controller's EngineRunningBaseVolume × MasterVolume, and the
// turbo's whistle and blow-off flutter at MasterVolume. Each is a procedural voice fed on the
// audio thread from values this component writes every frame; with no audio device (headless
// runs) the voices stay silent and everything else works the same.
//
// The engine voice starts with the component; the two turbo sources are created
// TurboSoundDelaySec after it (every vehicle gets them, silent without boost), and until then
// HasTurboWhistleSource() / HasTurboFlutterSource() are false. The game may switch either
// off once it exists; switched off it stays off. Owned by its object: destroying it stops the
// voices before their synthesizers go.

#include "engine/audio/ProceduralVoice.h"
#include "engine/scene/Component.h"
#include "vehiclephysics/sound/EngineSoundSynth.h"
#include "vehiclephysics/sound/TurboSoundSynth.h"

#include <memory>

namespace vp {

class VehicleController;

class VehicleSound : public engine::Component {
public:
    float TurboSoundDelaySec = 0.5f;   // s, >= 0: the turbo sources appear this long after start-up
    int Cylinders = 4;                 // >= 1: sets the engine note's firing pulses

    bool IsEngineSoundPlaying() const { return engineVoice && engineVoice->IsPlaying(); }
    bool HasTurboWhistleSource() const { return whistleVoice != nullptr; }
    bool HasTurboFlutterSource() const { return flutterVoice != nullptr; }
    void SetTurboWhistleOn(bool on);
    void SetTurboFlutterOn(bool on);
    bool IsTurboWhistleOn() const { return whistleOn; }
    bool IsTurboFlutterOn() const { return flutterOn; }
    // How many blow-offs the flutter has been asked to play.
    int BlowOffCount() const { return blowOffs; }

    // The values the voices read now (written each frame).
    float EngineVolume() const { return engineVolume.Get(); }
    float TurboVolume() const { return turboVolume.Get(); }

    void ReadFields(engine::FieldReader& fields) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void CreateTurboSources();
    void WriteParameters();

    VehicleController* controller = nullptr;
    float sinceStartSec = 0.0f;
    bool started = false;
    bool whistleOn = true;
    bool flutterOn = true;
    float lastThrottle = 0.0f;
    int blowOffs = 0;

    // Written by the game thread, read by the fill functions.
    engine::ProceduralVoice::Parameter rpm;
    engine::ProceduralVoice::Parameter load;
    engine::ProceduralVoice::Parameter engineVolume;
    engine::ProceduralVoice::Parameter boost;
    engine::ProceduralVoice::Parameter turboVolume;
    engine::ProceduralVoice::Parameter blowOffCount;
    engine::ProceduralVoice::Parameter blowOffBoost;

    // The synthesizers outlive the voices that call them (members die in reverse order).
    std::unique_ptr<EngineSoundSynth> engineSynth;
    TurboSoundSynth whistleSynth{TurboSoundSynth::Kind::WHISTLE};
    TurboSoundSynth flutterSynth{TurboSoundSynth::Kind::FLUTTER};
    std::unique_ptr<engine::ProceduralVoice> engineVoice;
    std::unique_ptr<engine::ProceduralVoice> whistleVoice;
    std::unique_ptr<engine::ProceduralVoice> flutterVoice;
};

}  // namespace vp
