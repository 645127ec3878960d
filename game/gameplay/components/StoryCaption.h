#pragma once
// Plays a story dialogue as a caption box, one line per tap, for the screens whose story talks
// need no choices (the opening panels, the profile's talks). It keeps to the dialogue player's
// contract: a callback per line shown (its index), then one at the end, after the box hides.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/data/so/Dialogue.h"

#include <functional>
#include <memory>
#include <string>

namespace Tessarin::Corvantine::Gameplay::Components {

class StoryCaption : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::GameObject> box;           // shown while a dialogue plays
    engine::Ref<engine::ui::Text> speakerLabel;
    engine::Ref<engine::ui::Text> lineLabel;
    engine::Ref<engine::ui::Button> nextButton;    // full-screen: a tap shows the next line
    std::string playerName;                        // shown for the player's own lines

    std::function<void(int)> onLine;
    std::function<void()> onEnd;

    void Play(std::shared_ptr<const Core::Data::SO::Dialogue> dialogue);
    void Next();
    bool IsPlaying() const { return dialogue != nullptr; }
    int LineIndex() const { return index; }

protected:
    void Awake() override;

private:
    void Show();

    std::shared_ptr<const Core::Data::SO::Dialogue> dialogue;
    int index = 0;
};

}  // namespace Tessarin::Corvantine::Gameplay::Components
