/*
 * Steps through a dialogue's nodes by index and fills the two labels from the current one. Play
 * resets the index and shows node 0, each tap goes through Next, and the held dialogue pointer
 * doubles as the playing flag. Set onLine and onEnd before Play, since either can be called from
 * inside it.
 */
#include "game/gameplay/components/StoryCaption.h"

#include "engine/core/GameObject.h"
#include "game/core/utilities/LiteralText.h"
#include "game/gameplay/components/FriendCardView.h"

namespace Tessarin::Corvantine::Gameplay::Components {

void StoryCaption::Awake() {
    if (engine::GameObject* b = box.Get()) b->SetActive(false);
    if (engine::ui::Button* button = nextButton.Get()) {
        engine::Ref<StoryCaption> self(this);
        button->AddListener([self] {
            if (StoryCaption* caption = self.Get()) caption->Next();
        });
    }
}

void StoryCaption::Play(std::shared_ptr<const Core::Data::SO::Dialogue> talk) {
    dialogue = std::move(talk);
    index = 0;
    // A null or empty dialogue reports its end at once, so a caller waiting on onEnd still moves
    // on.
    if (!dialogue || dialogue->Nodes.empty()) {
        dialogue = nullptr;
        if (onEnd) onEnd();
        return;
    }
    if (engine::GameObject* b = box.Get()) b->SetActive(true);
    Show();
}

void StoryCaption::Next() {
    if (!dialogue) return;
    if (++index < static_cast<int>(dialogue->Nodes.size())) {
        Show();
        return;
    }
    // Cleared before onEnd, so the callback finds IsPlaying false and may start another dialogue
    // itself.
    dialogue = nullptr;
    if (engine::GameObject* b = box.Get()) b->SetActive(false);
    if (onEnd) onEnd();
}

void StoryCaption::Show() {
    const auto& node = dialogue->Nodes[static_cast<size_t>(index)];
    using Core::Data::Actor;
    std::string speaker;
    if (node.Speaker == Actor::Player) speaker = Core::Utilities::LiteralText(playerName);
    else if (node.Speaker != Actor::Tutorial)
        speaker = FriendCardView::HumanizePascalCase(Core::Data::ActorNames[static_cast<size_t>(node.Speaker)]);
    if (engine::ui::Text* s = speakerLabel.Get()) s->text = speaker;
    if (engine::ui::Text* l = lineLabel.Get()) l->text = node.Text;
    if (onLine) onLine(index);
}

}  // namespace Tessarin::Corvantine::Gameplay::Components
