/*
 * Builds the wardrobe catalogue and answers lookups in it. FromJson sorts the items by Id and
 * fills Keys in the same order; GetById depends on both, as it searches Keys and uses the position
 * found as the index into Items.
 */
#include "game/core/data/so/wardrobe/ClothesDB.h"

#include "game/core/data/so/AssetFields.h"

#include <algorithm>
#include <numeric>

namespace Tessarin::Corvantine::Core::Data::SO::Wardrobe {

const ClothItem* ClothesDB::GetById(std::string_view id) const {
    const auto it = std::lower_bound(Keys.begin(), Keys.end(), id,
                                     [](const std::string& key, std::string_view wanted) { return key < wanted; });
    // lower_bound gives the first key not less than the wanted one, which may be a different Id,
    // so equality is tested as well.
    if (it == Keys.end() || *it != id) return nullptr;
    const auto index = static_cast<size_t>(it - Keys.begin());
    return index < Items.size() ? &Items[index] : nullptr;
}

std::vector<const ClothItem*> ClothesDB::GetByType(InventoryType type) const {
    std::vector<const ClothItem*> out;
    // The pointers lead into Items and become invalid if that vector is changed.
    for (const auto& item : Items)
        if (item.Type == type) out.push_back(&item);
    return out;
}

ClothesDB ClothesDB::FromJson(const engine::JsonReader& r) {
    const auto elements = AssetFields::List(r, "Items", 1);
    std::vector<ClothItem> read;
    read.reserve(elements.size());
    for (const auto& e : elements) read.push_back(ClothItem::FromJson(AssetFields::Object(e)));

    // Sort an index so that a duplicate can be reported at its place in the file.
    std::vector<size_t> order(read.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return read[a].Id < read[b].Id; });
    // Sorting puts equal Ids side by side, so comparing neighbours finds them. For Ids c, a, c the
    // order is 1, 0, 2, and the error is raised at Items[2] and mentions Items[0].
    for (size_t i = 1; i < order.size(); ++i)
        if (read[order[i]].Id == read[order[i - 1]].Id) {
            const size_t first = std::min(order[i], order[i - 1]), second = std::max(order[i], order[i - 1]);
            elements[second].Fail("Id",
                                  "duplicate id '" + read[second].Id + "', also Items[" + std::to_string(first) + "]");
        }

    ClothesDB db;
    db.Items.reserve(read.size());
    db.Keys.reserve(read.size());
    for (const size_t i : order) {
        // The Id must be copied before the next line moves the item away.
        db.Keys.push_back(read[i].Id);
        db.Items.push_back(std::move(read[i]));
    }
    return db;
}

}  // namespace Tessarin::Corvantine::Core::Data::SO::Wardrobe
