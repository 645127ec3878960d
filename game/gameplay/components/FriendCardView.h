#pragma once
// A friend's card on the friend list: icon, name, relationship meter, selected look.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "game/core/data/so/NPCharacter.h"
#include "game/ui/RelationshipMeterView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Tessarin::Corvantine::Gameplay::Components {

class FriendCardView : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::ui::Image> npcIcon;
    engine::Ref<engine::ui::Text> npcIconLabel;  // the portrait's initials until portraits are drawn
    engine::Ref<engine::ui::Text> npcName;
    engine::Ref<UI::RelationshipMeterView> relationshipMeter;
    engine::Ref<engine::ui::Image> background;
    std::optional<engine::Color> selectedBackground;
    std::optional<engine::Color> deselectedBackground;

    std::function<void(FriendCardView&)> Clicked;

    const std::string& NpcId() const { return npcId; }
    const std::shared_ptr<const Core::Data::SO::NPCharacter>& NpcData() const { return npcData; }
    const std::string& IconName() const { return iconName; }

    void Init(std::shared_ptr<const Core::Data::SO::NPCharacter> npc, int level, int point);
    void SetSelected(bool isSelected);
    void OnClick();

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

// Shows an icon by its asset name on an image with an initials label; empty hides both.
void ShowIcon(engine::ui::Image* icon, engine::ui::Text* initials, const std::string& iconName, std::string_view name);
// Swaps a background to one of two looks; a missing look leaves it unchanged.
void SwapBackground(engine::ui::Image* background, const std::optional<engine::Color>& look);

}  // namespace Tessarin::Corvantine::Gameplay::Components
