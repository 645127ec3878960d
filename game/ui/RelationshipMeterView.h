#pragma once
// Five hearts for a friend level: hearts before the level's page are full, the page's heart
// fills with the points gathered toward the next level, in two colour tiers (levels 1-5 and
// 6-10). A heart is a back image (empty) whose first child is the front image (the fill).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "game/core/data/so/Rules.h"

#include <array>
#include <memory>

namespace Tessarin::Corvantine::UI {

enum class UnmetRelationshipDisplay { ShowEmpty = 0, Hide = 1 };

class RelationshipMeterView : public engine::Component {
public:
    static constexpr int HeartsPerPage = 5;
    static constexpr int MinLevel = -1;
    static constexpr int MaxLevel = 10;

    std::shared_ptr<const Core::Data::SO::Rules> rules;  // authored
    bool autoBindChildren = true;
    std::array<engine::Ref<engine::ui::Image>, HeartsPerPage> heartBackImages;
    std::array<engine::Ref<engine::ui::Image>, HeartsPerPage> heartFrontImages;
    UnmetRelationshipDisplay unmetDisplay = UnmetRelationshipDisplay::ShowEmpty;

    static engine::Color Tier1Back();
    static engine::Color Tier1Front();
    static engine::Color Tier2Back();
    static engine::Color Tier2Front();

    // A friend level (-1 not met) and the points gathered toward the next one.
    void SetRelationship(int level, int point);
    void SetAllFrontFill(float fill);
    void SetHeartFill(int index, float fill);
    float GetRequiredPointsSafely(int nextLevel) const;
    void ApplyTierColors(bool isTier2);
    void TryAutoBindFromHierarchy();
    void ValidateBindings() const;
    void EnforceFrontFillConfiguration();

    // -1 for an unbound heart.
    float HeartFill(int index) const;

protected:
    void Awake() override;
};

}  // namespace Tessarin::Corvantine::UI
