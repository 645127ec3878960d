#pragma once
// One row of the live show's invite list: a friend, their level and themes, marked against the
// current stage's themes, and a button that invites or uninvites them.
#include "engine/core/Component.h"
#include "engine/core/InterfaceRef.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "game/core/data/serializables/Relationship.h"
#include "game/gameplay/components/LiveChoices.h"

#include <array>
#include <vector>

class ContentInviteFriend : public engine::Component {
public:
    engine::Ref<engine::ui::Text> NameText, LevelText;
    std::array<engine::Ref<engine::ui::Text>, 3> TagsText;
    engine::Ref<engine::ui::Image> ProfileImage, AddButtonImage;
    Tessarin::Corvantine::Core::Data::Serializables::Relationship CurrentNPC;
    engine::InterfaceRef<Tessarin::Corvantine::Gameplay::Components::LiveChoices> LiveGame;  // the show
    const engine::render::Sprite* AddedSprite = nullptr;    // the button of a friend not invited
    const engine::render::Sprite* RemovedSprite = nullptr;  // the button of an invited friend
    std::vector<engine::Ref<engine::ui::Image>> TagsImage;  // one per theme of the friend

    // The row's button: uninvites an invited friend, invites another while fewer than three are.
    void AddThis();
    bool ShowsInvited() const;
};
