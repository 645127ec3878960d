#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>

namespace Tessarin::Corvantine::Core::System {
class GameInstance;
}

// Lets scene events play an effect or change the music through the application's audio service.
class AudioSetter : public engine::Component {
public:
    std::function<void(AudioSetter&)> OnStartEvent;  // authored

    void PlaySfx(const std::string& clip);
    void PlayBgm(const std::string& clip);

protected:
    void Start() override;

private:
    engine::Ref<Tessarin::Corvantine::Core::System::GameInstance> gameInstance;
};
