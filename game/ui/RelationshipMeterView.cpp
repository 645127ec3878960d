/*
 * Turns a friend level and a point count into the fills and colours of a row of five hearts. Awake
 * binds the images, warns about missing ones and sets how the fronts fill; after that
 * SetRelationship picks the tier colours and then the fill of each heart. Ten levels share the
 * five hearts: above level five the count starts again at the first heart in the second tier's
 * colours. Unbound hearts are skipped, so a partly bound meter still updates the others.
 */
#include "game/ui/RelationshipMeterView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <string>

namespace Tessarin::Corvantine::UI {

namespace {
constexpr const char* ClassName = "RelationshipMeterView";

// A colour text that does not parse gives opaque white.
engine::Color Html(const char* text) {
    engine::Color c = engine::Color::White();
    if (!engine::Color::TryParseHex(text, c)) c = engine::Color::White();
    return c;
}
}  // namespace

engine::Color RelationshipMeterView::Tier1Back() {
    static const engine::Color c = Html("#542424");
    return c;
}
engine::Color RelationshipMeterView::Tier1Front() {
    static const engine::Color c = Html("#D83D3D");
    return c;
}
// The same red as the first tier's fill, so an unfilled heart on the second page looks like a full
// one from the first.
engine::Color RelationshipMeterView::Tier2Back() {
    static const engine::Color c = Html("#D83D3D");
    return c;
}
engine::Color RelationshipMeterView::Tier2Front() {
    static const engine::Color c = Html("#8E44AD");
    return c;
}

// Binding runs first: otherwise hearts that the children supply would be reported missing, and the
// fill method would not reach their images.
void RelationshipMeterView::Awake() {
    if (autoBindChildren) TryAutoBindFromHierarchy();
    ValidateBindings();
    EnforceFrontFillConfiguration();
}

void RelationshipMeterView::SetRelationship(int level, int point) {
    if (level < 0) {
        if (unmetDisplay == UnmetRelationshipDisplay::Hide) {
            gameObject().SetActive(false);
            return;
        }
        // An earlier call may have hidden the object.
        gameObject().SetActive(true);
        ApplyTierColors(false);
        SetAllFrontFill(0);
        return;
    }
    gameObject().SetActive(true);
    const int shown = std::min(level, MaxLevel);
    const bool tier2 = shown > HeartsPerPage;
    ApplyTierColors(tier2);
    const int n = std::max(shown, 1);
    const float required = GetRequiredPointsSafely(n);
    // Level 7 with 30 points and a requirement of 120 gives tier two, page 7 - 5 = 2 and partial
    // 0.25: heart 1 is full, heart 2 a quarter full, the rest empty. Level 0 uses page 1, like
    // level 1.
    const int page = std::clamp(tier2 ? n - HeartsPerPage : n, 1, HeartsPerPage);
    // A requirement of 0, also the answer when the rules are unset, leaves the page's heart empty
    // instead of dividing by zero.
    const float partial =
        required > 0 ? std::clamp(static_cast<float>(std::max(point, 0)) / required, 0.0f, 1.0f) : 0.0f;
    for (int heart = 1; heart <= HeartsPerPage; ++heart)
        SetHeartFill(heart - 1, heart < page ? 1.0f : heart == page ? partial : 0.0f);
}

void RelationshipMeterView::SetAllFrontFill(float fill) {
    for (int i = 0; i < HeartsPerPage; ++i) SetHeartFill(i, fill);
}

void RelationshipMeterView::SetHeartFill(int index, float fill) {
    if (index < 0 || index >= HeartsPerPage) return;
    if (engine::ui::Image* front = heartFrontImages[static_cast<size_t>(index)].Get())
        front->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

float RelationshipMeterView::GetRequiredPointsSafely(int nextLevel) const {
    if (!rules) {
        engine::Log::Error(std::string(ClassName) + ": Rules reference is not set.");
        return 0;
    }
    const int level = std::clamp(nextLevel, 1, MaxLevel);
    return static_cast<float>(std::max(rules->GetRequirementFriendPoint(level), 0));
}

void RelationshipMeterView::ApplyTierColors(bool isTier2) {
    for (auto& back : heartBackImages)
        if (engine::ui::Image* image = back.Get()) image->color = isTier2 ? Tier2Back() : Tier1Back();
    for (auto& front : heartFrontImages)
        if (engine::ui::Image* image = front.Get()) image->color = isTier2 ? Tier2Front() : Tier1Front();
}

void RelationshipMeterView::TryAutoBindFromHierarchy() {
    const auto& children = gameObject().Children();
    if (children.size() < static_cast<size_t>(HeartsPerPage)) {
        engine::Log::Warning(std::string(ClassName) + ": Expected at least " + std::to_string(HeartsPerPage) +
                             " children under meter root.");
        return;
    }
    for (size_t i = 0; i < static_cast<size_t>(HeartsPerPage); ++i) {
        heartBackImages[i] = children[i]->GetComponent<engine::ui::Image>();
        // A child without children of its own keeps the front bound before, while its back is
        // reassigned either way.
        if (!children[i]->Children().empty())
            heartFrontImages[i] = children[i]->Children().front()->GetComponent<engine::ui::Image>();
    }
}

void RelationshipMeterView::ValidateBindings() const {
    for (size_t i = 0; i < static_cast<size_t>(HeartsPerPage); ++i) {
        if (!heartBackImages[i])
            engine::Log::Warning(std::string(ClassName) + ": HeartBackImages[" + std::to_string(i) + "] is not bound.");
        if (!heartFrontImages[i])
            engine::Log::Warning(std::string(ClassName) + ": HeartFrontImages[" + std::to_string(i) +
                                 "] is not bound.");
    }
}

void RelationshipMeterView::EnforceFrontFillConfiguration() {
    for (auto& front : heartFrontImages)
        if (engine::ui::Image* image = front.Get()) image->fillMethod = engine::render::FillMethod::Horizontal;
}

// -1 lies outside the 0 to 1 range SetHeartFill writes, so a missing heart can be told from an
// empty one; an index out of range gives it too.
float RelationshipMeterView::HeartFill(int index) const {
    if (index < 0 || index >= HeartsPerPage) return -1;
    const engine::ui::Image* front = heartFrontImages[static_cast<size_t>(index)].Get();
    return front ? front->fillAmount : -1;
}

}  // namespace Tessarin::Corvantine::UI
