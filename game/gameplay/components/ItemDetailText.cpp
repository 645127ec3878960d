/*
 * Writes an item's bonuses and themes into labels owned by the caller, keeping no state. Both
 * methods overwrite what the previous item left, so a panel can reuse its labels, and null labels
 * are skipped.
 */
#include "game/gameplay/components/ItemDetailText.h"

#include "engine/core/GameObject.h"
#include "game/core/data/Attribute.h"
#include "game/core/data/VibeUtil.h"

#include <string>

namespace Tessarin::Corvantine::Gameplay::Components {

using Core::Data::Attribute;

namespace {
const std::string Zero = "0";
}

void ItemDetailText::WriteStats(const Core::Data::SO::Wardrobe::ClothItem& item, engine::ui::Text* charm,
                                engine::ui::Text* beauty, engine::ui::Text* talent) {
    // Reset first, because an item lists only the bonuses it has and the old numbers would
    // otherwise stay.
    for (auto* label : {charm, beauty, talent})
        if (label) label->text = Zero;
    for (const auto& stat : item.Stats) {
        engine::ui::Text* label = stat.Type == Attribute::Talent ? talent
                                  : stat.Type == Attribute::Beauty ? beauty
                                  : stat.Type == Attribute::Charm  ? charm
                                                                   : nullptr;
        if (label) label->text = std::to_string(stat.Value);
    }
}

void ItemDetailText::WriteTags(const Core::Data::SO::Wardrobe::ClothItem& item,
                               const std::vector<engine::Ref<engine::ui::Text>>& labels) {
    const auto flags = Core::Data::VibeUtil::GetSetFlags(item.Tags);
    for (size_t k = 0; k < labels.size(); ++k) {
        auto* label = labels[k].Get();
        if (!label) continue;
        // With two themes and three labels, labels 0 and 1 are shown and label 2 is hidden. Themes
        // beyond the last label are not shown.
        const bool shown = k < flags.size();
        label->gameObject().SetActive(shown);
        if (!shown) continue;
        // Looks the flag up in the name table; a flag with no entry leaves the label's text as it
        // was.
        for (const auto& name : Core::Data::VibeTagNames)
            if (name.Tag == flags[k]) label->text = std::string(name.Name);
    }
}

}  // namespace Tessarin::Corvantine::Gameplay::Components
