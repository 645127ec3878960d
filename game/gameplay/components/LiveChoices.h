#pragma once
// What the live show's stage cards and invite rows ask of the show: the friends invited so far,
// inviting or uninviting one, and picking a stage. The show's context answers.
#include "game/core/data/serializables/Relationship.h"

#include <vector>

class SelectStageLive;

namespace Tessarin::Corvantine::Gameplay::Components {

class LiveChoices {
public:
    using Relationship = Core::Data::Serializables::Relationship;

    virtual const std::vector<Relationship>& UsedNPC() const = 0;
    virtual void AddFriend(const Relationship& npc) = 0;
    virtual void RemoveFriend(const Relationship& npc) = 0;
    virtual void SelectThisStage(SelectStageLive& stage) = 0;

protected:
    ~LiveChoices() = default;
};

}  // namespace Tessarin::Corvantine::Gameplay::Components
