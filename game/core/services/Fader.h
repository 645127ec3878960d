#pragma once
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "game/core/system/BaseService.h"
#include "game/core/system/InputEvents.h"

namespace Tessarin::Corvantine::Core::Services {

// Covers and uncovers the screen; its image's alpha is all it changes.
class Fader : public System::BaseService {
public:
    engine::Ref<engine::ui::Image> faderImage;  // authored

    void StartService(System::BaseContext& ctx) override;
    void EndService() override;
    // Fades the cover (fadeIn uncovers) and then announces FadeEnd on the application bus.
    engine::Routine StartFade(bool fadeIn, float duration);

protected:
    void Start() override;

private:
    void OnFadeScene(System::FadeStart scene);
};

}  // namespace Tessarin::Corvantine::Core::Services
