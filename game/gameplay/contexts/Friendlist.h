/*
 * Declares the list's authored scene references, its card factories and the state that ties cards
 * to characters. The catalogs are the input, the Id maps are built from them at start, and the
 * spawned cards refer back to the same character data. Selection is held once for friends and once
 * for rivals, so switching tabs keeps both marks.
 */
#pragma once
// The friend list, opened on top of the current scene: friend cards with a detail panel
// (portrait, place, level, hearts, themes, side-story chapters) and rival cards with theirs.
// It only reads the player record.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/data/FriendTabType.h"
#include "game/core/data/VibeTags.h"
#include "game/core/data/serializables/PlayerData.h"
#include "game/core/data/so/NPCharacter.h"
#include "game/core/data/so/Rival.h"
#include "game/core/system/SceneContext.h"
#include "game/gameplay/components/FriendCardView.h"
#include "game/gameplay/components/FriendTab.h"
#include "game/gameplay/components/RivalCardView.h"
#include "game/ui/RelationshipMeterView.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tessarin::Corvantine::Core::Services {
class PlayerDataManager;
}

namespace Tessarin::Corvantine::Gameplay::Contexts {

class Friendlist : public Core::System::SceneContext {
public:
    // The two icons are opposites: the checkmark shows for an unlocked chapter and the lock for a
    // locked one.
    struct SideStoryChapterUI {
        engine::Ref<engine::GameObject> ChapterRoot;
        engine::Ref<engine::GameObject> CheckmarkIcon;
        engine::Ref<engine::GameObject> LockIcon;
    };
    using CardTemplate = std::function<Components::FriendCardView&(engine::GameObject& parent)>;
    using RivalCardTemplate = std::function<Components::RivalCardView&(engine::GameObject& parent)>;

    // Authored.
    std::vector<engine::Ref<Components::FriendTab>> tabs;
    // Indexed by the tab's enum value, so the order must follow FriendTabType. A shorter list is
    // allowed.
    std::vector<engine::Color> backgrounds;  // by tab
    engine::Ref<engine::ui::Image> background;
    engine::Ref<engine::ui::Text> title;
    // The order must follow the actor values without gaps, because the position alone links a
    // portrait to its actor.
    std::vector<engine::Ref<engine::GameObject>> npcSpineRoots;  // by Actor - 2
    engine::Ref<engine::ui::Text> detailNpcNameText;
    engine::Ref<engine::ui::Text> detailLocationText;
    engine::Ref<engine::ui::Text> detailRelationshipLevelText;
    engine::Ref<UI::RelationshipMeterView> detailRelationshipMeter;
    // Sets the limit of themes shown at once; ShowNpcDetail reads the size from here.
    std::array<engine::Ref<engine::ui::Text>, 3> detailTagTexts;
    // Makes a card under the given parent and returns it by reference. The list keeps a Ref to it
    // and destroys its game object when clearing, so the card must live on after the call.
    CardTemplate cardPrefab;
    engine::Ref<engine::GameObject> cardParent;
    // May hold null entries, which are passed over. An entry needs a unique, filled Id to be found
    // for a relationship.
    std::vector<std::shared_ptr<const Core::Data::SO::NPCharacter>> npcCatalog;
    engine::Ref<engine::GameObject> friendInfoRoot;
    engine::Ref<engine::GameObject> rivalInfoRoot;
    engine::Ref<engine::GameObject> friendCardRoot;
    engine::Ref<engine::GameObject> rivalCardRoot;
    engine::Ref<engine::ui::Image> tabBackgroundImage;
    // Optional, since a missing colour means "leave the image as it is" and not a default colour.
    std::optional<engine::Color> friendTabBackgroundSprite;
    std::optional<engine::Color> rivalTabBackgroundSprite;
    std::vector<engine::Ref<engine::GameObject>> rivalSpineRoots;  // by Actor - 2
    // Shown on the rival tab while no rival card is marked; may be null, which gives the
    // placeholder texts.
    std::shared_ptr<const Core::Data::SO::Rival> defaultRival;
    engine::Ref<engine::ui::Text> rivalNameText;
    engine::Ref<engine::ui::Text> rivalLocationText;
    engine::Ref<engine::ui::Text> rivalFollowersText;
    engine::Ref<engine::ui::Text> rivalBirthdayText;
    engine::Ref<engine::ui::Text> rivalOccupationText;
    engine::Ref<engine::ui::Text> rivalSummaryText;
    RivalCardTemplate rivalCardPrefab;
    engine::Ref<engine::GameObject> rivalCardParent;
    std::vector<std::shared_ptr<const Core::Data::SO::Rival>> rivalCatalog;
    std::array<SideStoryChapterUI, 3> sideStoryChapters;
    // Lowest level that opens the second chapter, the level itself included.
    int32_t chapter2UnlockLevel = 5;
    // Checked on its own, not on top of the second chapter, so it should not be lower than
    // chapter2UnlockLevel if chapters are to open in order.
    int32_t chapter3UnlockLevel = 10;

    FriendTabType CurrentTab() const { return currentTab; }
    // In the order of the player's friends, without those missing from the catalog, so an index
    // here need not match the index in the player record.
    const std::vector<engine::Ref<Components::FriendCardView>>& SpawnedCards() const { return spawnedCards; }
    const std::vector<engine::Ref<Components::RivalCardView>>& SpawnedRivalCards() const { return spawnedRivalCards; }
    // Null while no card is marked.
    Components::FriendCardView* SelectedCard() const { return selectedCard.Get(); }
    Components::RivalCardView* SelectedRivalCard() const { return selectedRivalCard.Get(); }

    void SetTab(FriendTabType tab);
    void ExitFriendlist();
    void HandleCardClicked(Components::FriendCardView& card) { SelectCard(&card); }
    void HandleRivalCardClicked(Components::RivalCardView& card) { SelectRivalCard(&card); }

    // A character's name on the detail: its display name, else its humanised actor.
    static std::string DetailName(const Core::Data::SO::NPCharacter& npc);
    // "City, Place", "Place", or "-".
    static std::string PlaceText(const Core::Data::SO::Location* location);

protected:
    void DeclareNeeds(Core::System::SceneNeeds& needs) override;
    void StartContext() override;

private:
    void RefreshTabs();
    void ApplyTabVisibility();
    void BuildNpcLookup();
    void BuildRivalLookup();
    void PopulateFriendCards(const Core::Data::Serializables::PlayerData* data);
    void PopulateRivalCards(const Core::Data::Serializables::PlayerData* data);
    void ClearFriendCards();
    void ClearRivalCards();
    void SelectCard(Components::FriendCardView* card);
    void SelectRivalCard(Components::RivalCardView* card);
    // Draws the detail again from the marked card; with no marked card it leaves the panel alone.
    void RefreshSelectedFriendDetail();
    void ShowNpcDetail(const Core::Data::SO::NPCharacter* npc, int level, int point);
    void ClearDetail();
    void ShowRivalDetail(const Core::Data::SO::Rival* rival);
    void UpdateSideStoryChapters(int level);
    void ShowPortrait(const std::vector<engine::Ref<engine::GameObject>>& roots, Core::Data::Actor actor,
                      const char* what);

    // Starts on Friend, so SetTab(Friend) on a fresh list returns early. StartContext therefore
    // draws the first tab itself.
    FriendTabType currentTab = FriendTabType::Friend;
    std::vector<engine::Ref<Components::FriendCardView>> spawnedCards;
    std::vector<engine::Ref<Components::RivalCardView>> spawnedRivalCards;
    // At most one friend card is marked; SelectCard unmarks the old card before it stores the new
    // one.
    engine::Ref<Components::FriendCardView> selectedCard;
    engine::Ref<Components::RivalCardView> selectedRivalCard;
    // Shares ownership with the catalog, so the characters stay alive as long as either holds
    // them.
    std::map<std::string, std::shared_ptr<const Core::Data::SO::NPCharacter>, std::less<>> npcById;
    std::map<std::string, std::shared_ptr<const Core::Data::SO::Rival>, std::less<>> rivalById;
    // Copies taken when the cards are built. A later change in the player record shows up after
    // the next PopulateFriendCards.
    std::map<std::string, Core::Data::Serializables::Relationship, std::less<>> relationshipById;
    Core::Services::PlayerDataManager* playerData = nullptr;
};

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
