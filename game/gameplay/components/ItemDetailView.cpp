#include "game/gameplay/components/ItemDetailView.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRegistry.h"
#include "game/core/data/Attribute.h"
#include "game/core/data/VibeUtil.h"
#include "game/core/utilities/NumberUtils.h"

#include <string>

namespace Tessarin::Corvantine::Gameplay::Components {

using Core::Data::Attribute;

namespace {
const std::string Zero = "0";

// "0" each, then each bonus of the item writes its value to the label of its type (a later bonus
// of a type wins; other types are left out; flat and percentage read alike).
void WriteStats(const Core::Data::SO::Wardrobe::ClothItem& item, engine::ui::Text* charm, engine::ui::Text* beauty,
                engine::ui::Text* talent) {
    for (auto* label : {charm, beauty, talent})
        if (label) label->text = Zero;
    for (const auto& stat : item.Stats) {
        engine::ui::Text* label = stat.Type == Attribute::Talent   ? talent
                                  : stat.Type == Attribute::Beauty ? beauty
                                  : stat.Type == Attribute::Charm  ? charm
                                                                   : nullptr;
        if (label) label->text = std::to_string(stat.Value);
    }
}

// Label k shows the k-th theme of the item while there is one; the rest are hidden.
void WriteTags(const Core::Data::SO::Wardrobe::ClothItem& item,
               const std::vector<engine::Ref<engine::ui::Text>>& labels) {
    const auto flags = Core::Data::VibeUtil::GetSetFlags(item.Tags);
    for (size_t k = 0; k < labels.size(); ++k) {
        auto* label = labels[k].Get();
        if (!label) continue;
        const bool shown = k < flags.size();
        label->gameObject().SetActive(shown);
        if (!shown) continue;
        for (const auto& name : Core::Data::VibeTagNames)
            if (name.Tag == flags[k]) label->text = std::string(name.Name);
    }
}

}  // namespace

void ItemDetailView::Show(const Core::Data::SO::Wardrobe::ClothItem& item, bool free) const {
    if (auto* d = rootDetail.Get()) d->SetActive(true);
    if (auto* l = labelName.Get()) l->text = item.DisplayName;
    if (auto* l = labelPrice.Get())
        l->text = free ? "FREE" : Core::Utilities::NumberUtils::FormatNumber(item.Price.Value, 6);
    if (auto* m = detailPriceMark.Get()) m->Show(item.Price, free);
    WriteStats(item, labelCharm.Get(), labelBeauty.Get(), labelTalent.Get());
    WriteTags(item, labelTags);
    if (auto* i = detailIcon.Get()) i->sprite = engine::render::SpriteRegistry::Get(item.Icon);
}

void ItemDetailView::Hide() const {
    if (auto* d = rootDetail.Get()) d->SetActive(false);
}

}  // namespace Tessarin::Corvantine::Gameplay::Components
