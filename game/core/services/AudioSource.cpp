#include "game/core/services/AudioSource.h"

#include "engine/core/Engine.h"

namespace Tessarin::Corvantine::Core {

engine::audio::Source& AudioSource::Source() {
    if (!source) source.emplace(engine().Audio());
    return *source;
}

void AudioSource::Start() {
    if (playOnAwake) Source().Play();
}

// Silences at once; the component's memory goes at the end of the frame.
void AudioSource::OnDestroy() { source.reset(); }

}  // namespace Tessarin::Corvantine::Core
