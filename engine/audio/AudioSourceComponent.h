#pragma once
// AudioSourceComponent: an AudioSource placed on a scene object, so that managers find their
// speakers by object name ("AudioSourceBGM") like any other part of a scene. The source
// lives and dies with the component; destroying the object stops its sounds.

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSourceComponent : public Component {
public:
    AudioSource& Source() { return source; }
    const AudioSource& Source() const { return source; }
    void OnDestroy() override { source.Stop(); }

private:
    AudioSource source;
};

}  // namespace engine
