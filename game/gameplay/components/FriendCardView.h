#pragma once
// A friend's card on the friend list: icon, name, relationship meter, selected look.
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "game/core/data/so/NPCharacter.h"
#include "game/gameplay/components/CardView.h"
#include "game/ui/RelationshipMeterView.h"

#include <memory>
#include <string>
#include <string_view>

namespace Tessarin::Corvantine::Gameplay::Components {

class FriendCardView : public CardView<FriendCardView> {
public:
    // Authored.
    engine::Ref<engine::ui::Image> npcIcon;
    engine::Ref<engine::ui::Text> npcIconLabel;  // the portrait's initials until portraits are drawn
    engine::Ref<engine::ui::Text> npcName;
    engine::Ref<UI::RelationshipMeterView> relationshipMeter;

    const std::string& NpcId() const { return npcId; }
    const std::shared_ptr<const Core::Data::SO::NPCharacter>& NpcData() const { return npcData; }
    const std::string& IconName() const { return iconName; }

    void Init(std::shared_ptr<const Core::Data::SO::NPCharacter> npc, int level, int point);

    // "MayaOrtiz" -> "Maya Ortiz"; a run of capitals stays together until the one that starts
    // the next word.
    static std::string HumanizePascalCase(std::string_view input);
    // The nickname when it has one, else the humanised actor name.
    static std::string CardName(std::string_view nickname, Core::Data::Actor actor);
    // The first letters of a name's words, for a portrait stand-in.
    static std::string Initials(std::string_view name);

private:
    std::string npcId;
    std::shared_ptr<const Core::Data::SO::NPCharacter> npcData;
    std::string iconName;
};

}  // namespace Tessarin::Corvantine::Gameplay::Components
