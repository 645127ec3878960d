/*
 * Loads one live stage and checks the rules that depend on several records at once: the order of
 * the weights and the rise of the thresholds. Each record's own fields are checked by its own
 * FromJson first.
 */
#include "game/core/data/live/StatStage.h"

#include "game/core/data/so/AssetFields.h"

#include <array>

namespace Tessarin::Corvantine::Core {

using Data::Attribute;
using Data::SO::AssetFields;

namespace {
constexpr std::array<Attribute, 3> WeightOrder{Attribute::Charm, Attribute::Beauty, Attribute::Talent};
}

StatStage StatStage::FromJson(const engine::JsonReader& r) {
    StatStage s;
    s.NameStage = AssetFields::RequiredText(r, "NameStage");
    // The minimum of three lets the loop below index without a size check. Entries after the third
    // are accepted in any order.
    s.AttributeStats = AssetFields::Records<AttributeStat>(r, "AttributeStats", WeightOrder.size());
    for (size_t i = 0; i < WeightOrder.size(); ++i)
        if (s.AttributeStats[i].Attribute != WeightOrder[i])
            r.Fail("AttributeStats[" + std::to_string(i) + "].Attribute",
                   "expected " + std::string(Data::AttributeName(WeightOrder[i])) +
                       ": the first three weights are read as Charm, Beauty, Talent");
    s.TagsStages = AssetFields::Records<TagsStage>(r, "TagsStages");
    s.MaxStat = AssetFields::RequiredInt(r, "MaxStat");
    if (s.MaxStat < 0) r.Fail("MaxStat", "expected 0 or more");
    s.BonusApartment = AssetFields::Float(r, "BonusApartment", 0);
    // Core:: is needed because the member of the same name hides the type inside this class.
    s.ContentDataLive = AssetFields::Records<Core::ContentDataLive>(r, "ContentDataLive", 1);
    // Starts at 1 to compare each threshold with the one before. 100, 250 passes; 100, 100 fails,
    // as equal thresholds are refused too.
    for (size_t i = 1; i < s.ContentDataLive.size(); ++i)
        if (s.ContentDataLive[i].TargetLike <= s.ContentDataLive[i - 1].TargetLike)
            r.Fail("ContentDataLive[" + std::to_string(i) + "].TargetLike",
                   "expected more likes than the threshold before it (" +
                       std::to_string(s.ContentDataLive[i - 1].TargetLike) + ")");
    s.BackgroundStage = AssetFields::Text(r, "BackgroundStage");
    s.BackgroundWorldSpace = AssetFields::Text(r, "BackgroundWorldSpace");
    return s;
}

}  // namespace Tessarin::Corvantine::Core
