#pragma once
// Pieces the friend list is built from: the heart meter, portraits and the two kinds of card.
#include "engine/core/GameObject.h"
#include "game/core/data/Actor.h"
#include "game/core/data/so/Rules.h"
#include "game/gameplay/components/FriendCardView.h"
#include "game/gameplay/components/RivalCardView.h"
#include "game/ui/RelationshipMeterView.h"

#include <memory>
#include <string>

namespace Tessarin::Corvantine::Scenes {

// Five hearts in a row, each a back image with its fill as first child.
UI::RelationshipMeterView& AddHeartMeter(engine::GameObject& parent, engine::Vec2 position, float heartSize,
                                         std::shared_ptr<const Core::Data::SO::Rules> rules);
// A round portrait in the actor's colour with the initials on it.
// `icon` names its picture; without one the initials stand in.
engine::GameObject& AddPortrait(engine::GameObject& parent, const std::string& name, Core::Data::Actor actor,
                                engine::Vec2 position, float size, const std::string& icon = {});
engine::Color ActorColor(Core::Data::Actor actor);

Gameplay::Components::FriendCardView& AddFriendCard(engine::GameObject& parent,
                                                    std::shared_ptr<const Core::Data::SO::Rules> rules);
Gameplay::Components::RivalCardView& AddRivalCard(engine::GameObject& parent);

}  // namespace Tessarin::Corvantine::Scenes
