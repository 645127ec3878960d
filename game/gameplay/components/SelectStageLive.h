#pragma once
// One card of the live show's stage list: the stage's name, picture, themes, best rank and
// likes, the friends of its record, and a lock cover that makes the card ignore taps.
#include "engine/core/Component.h"
#include "engine/core/InterfaceRef.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "game/gameplay/components/LiveChoices.h"

#include <vector>

class SelectStageLive : public engine::Component {
public:
    engine::Ref<engine::ui::Text> StageText, FollowerText, LikeText;
    std::vector<engine::Ref<engine::ui::Text>> TagsTexts;  // one per tag entry of the stage
    std::vector<engine::Ref<engine::ui::Image>> NPCImage;
    engine::InterfaceRef<Tessarin::Corvantine::Gameplay::Components::LiveChoices> LG;  // the show
    int32_t Index = 0;
    engine::Ref<engine::ui::Image> HighlightImage, ImageRank, BackgroundImage;
    engine::Ref<engine::ui::Text> RankLetter;  // the rank's letter on its badge
    engine::Ref<engine::ui::CanvasGroup> LockImage;

    // The card's button; ignored while the lock cover shows.
    void SelectThisStage();
    void UnSelectThisStage();
    void LockThisStage();
    void UnlockThisStage();
    bool IsLocked() const;
};
