#pragma once
// A scene object's audio source: the component that owns one device source, so the music
// player and each effect of the pool are child objects that can be found by name.
#include "engine/audio/Source.h"
#include "engine/core/Component.h"

#include <optional>

namespace Tessarin::Corvantine::Core {

class AudioSource : public engine::Component {
public:
    bool playOnAwake = false;  // authored: plays its clip at its start

    // The device source, opened on first use.
    engine::audio::Source& Source();
    bool IsPlaying() const { return source && source->IsPlaying(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::optional<engine::audio::Source> source;
};

}  // namespace Tessarin::Corvantine::Core
