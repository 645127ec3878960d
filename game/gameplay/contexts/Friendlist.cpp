/*
 * Builds the friend and rival cards from the player record and keeps the detail panels in step
 * with the marked card and the open tab. StartContext indexes both catalogs by Id, since the
 * populate steps look up their characters there, and then spawns the cards. A click travels from
 * the card's Clicked callback through the handle methods to SelectCard or SelectRivalCard, which
 * move the mark and refresh the detail. ApplyTabVisibility decides which side is seen, including
 * the portraits, which are switched apart from the panels.
 */
#include "game/gameplay/contexts/Friendlist.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/data/so/City.h"
#include "game/core/data/so/Location.h"
#include "game/core/services/PlayerDataManager.h"

#include <algorithm>
#include <cctype>

namespace Tessarin::Corvantine::Gameplay::Contexts {

using Components::FriendCardView;
using Components::RivalCardView;
using Core::Data::Actor;
using Core::Data::Serializables::PlayerData;
using Core::Data::Serializables::Relationship;
using Core::Data::SO::Location;
using Core::Data::SO::NPCharacter;
using Core::Data::SO::Rival;
using Core::Services::PlayerDataManager;

namespace {
// An empty text counts as blank, because all_of is true for an empty range. The lambda takes
// unsigned char because isspace is undefined for negative char values.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
std::string ActorName(Actor actor) {
    const auto index = static_cast<size_t>(actor);
    // An actor beyond the name table gives its number as text, so log lines and names still show
    // something.
    return index < Core::Data::ActorNames.size() ? std::string(Core::Data::ActorNames[index]) : std::to_string(index);
}
void SetText(engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (engine::ui::Text* t = label.Get()) t->text = text;
}
void SetShown(engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
void HideAll(const std::vector<engine::Ref<engine::GameObject>>& roots) {
    for (const auto& root : roots)
        if (engine::GameObject* o = root.Get()) o->SetActive(false);
}
}  // namespace

std::string Friendlist::DetailName(const NPCharacter& npc) {
    if (!IsBlank(npc.DisplayName)) return npc.DisplayName;
    // A blank display name falls back to the actor's name, so the detail does not show an empty
    // line.
    return FriendCardView::HumanizePascalCase(ActorName(npc.Actor));
}

std::string Friendlist::PlaceText(const Location* location) {
    if (!location) return "-";
    const auto city = location->City.Get();
    // The city is put in front when it is set and has a name that is not blank; otherwise the
    // place stands alone.
    if (city && !IsBlank(city->DisplayName)) return city->DisplayName + ", " + location->DisplayName;
    return location->DisplayName;
}

void Friendlist::DeclareNeeds(Core::System::SceneNeeds& needs) {
    needs.App(playerData);
    needs.Reference("cardPrefab", static_cast<bool>(cardPrefab));
    needs.Reference("cardParent", cardParent);
    needs.Reference("rivalCardPrefab", static_cast<bool>(rivalCardPrefab));
    needs.Reference("rivalCardParent", rivalCardParent);
}

void Friendlist::StartContext() {
    // The order matters. The lookups must be filled before the cards are made, and
    // ApplyTabVisibility comes last because populating the rivals marks the first one and turns
    // its portrait on, which must be hidden again while the friend tab is open.
    SceneContext::StartContext();
    RefreshTabs();
    BuildNpcLookup();
    BuildRivalLookup();
    PopulateFriendCards(&playerData->Data());
    PopulateRivalCards(&playerData->Data());
    ApplyTabVisibility();
}

void Friendlist::SetTab(FriendTabType tab) {
    if (tab == currentTab) return;
    currentTab = tab;
    RefreshTabs();
    ApplyTabVisibility();
}

void Friendlist::ExitFriendlist() { StartRoutine(ExitScene(0.2f)); }

void Friendlist::RefreshTabs() {
    const auto index = static_cast<size_t>(currentTab);
    // A tab without an entry in backgrounds keeps the colour the image already has.
    if (engine::ui::Image* image = background.Get(); image && index < backgrounds.size())
        image->color = backgrounds[index];
    SetText(title, std::string(FriendTabName(currentTab)));
    for (auto& tab : tabs)
        if (Components::FriendTab* t = tab.Get()) t->SetSelected(t->CurrentTab() == currentTab);
}

void Friendlist::ApplyTabVisibility() {
    // Two-way choice: a tab other than Friend is treated as the rival tab.
    const bool friends = currentTab == FriendTabType::Friend;
    SetShown(friendInfoRoot, friends);
    SetShown(friendCardRoot, friends);
    SetShown(rivalInfoRoot, !friends);
    SetShown(rivalCardRoot, !friends);
    if (engine::ui::Image* image = tabBackgroundImage.Get()) {
        const auto& look = friends ? friendTabBackgroundSprite : rivalTabBackgroundSprite;
        // An unset look leaves the colour of the previous tab in place.
        if (look) image->color = *look;
    }
    if (friends) {
        // Hides the other side's portraits before the own detail is drawn again, which turns the
        // right portrait back on. Without the refresh, returning from the rival tab would show no
        // friend portrait, since that tab hid them.
        HideAll(rivalSpineRoots);
        RefreshSelectedFriendDetail();
        return;
    }
    HideAll(npcSpineRoots);
    // The rival tab shows the rival whose card is marked, so the detail never disagrees with it.
    if (RivalCardView* card = selectedRivalCard.Get()) ShowRivalDetail(card->RivalData().get());
    else ShowRivalDetail(defaultRival.get());
}

void Friendlist::BuildNpcLookup() {
    npcById.clear();
    for (const auto& npc : npcCatalog) {
        if (!npc) continue;
        if (npc->Id.empty()) {
            engine::Log::Warning("Friendlist: NPC '" + npc->DisplayName + "' has empty Id. Check BaseResource.Id.");
            continue;
        }
        // try_emplace does not overwrite, so with two entries of the same Id the first in the
        // catalog stays and the second is just reported.
        if (!npcById.try_emplace(npc->Id, npc).second)
            engine::Log::Warning("Friendlist: Duplicate NPC Id '" + npc->Id + "' in npcCatalog.");
    }
}

void Friendlist::BuildRivalLookup() {
    rivalById.clear();
    for (const auto& rival : rivalCatalog) {
        if (!rival) continue;
        if (rival->Id.empty()) {
            engine::Log::Warning("Friendlist: Rival '" + rival->DisplayName + "' has empty Id.");
            continue;
        }
        // As with the NPCs, the first rival with a given Id stays.
        if (!rivalById.try_emplace(rival->Id, rival).second)
            engine::Log::Warning("Friendlist: Duplicate Rival Id '" + rival->Id + "' in rivalCatalog.");
    }
}

void Friendlist::ClearFriendCards() {
    for (auto& card : spawnedCards) {
        if (FriendCardView* c = card.Get()) {
            // The callback is cut before the destroy request, so a click that still reaches the
            // card no longer leads back to the list.
            c->Clicked = nullptr;
            engine().Destroy(c->gameObject());
        }
    }
    spawnedCards.clear();
    // Forgets the mark together with the cards, so the next SelectCard starts without a previous
    // card to unmark.
    selectedCard = nullptr;
}

void Friendlist::ClearRivalCards() {
    for (auto& card : spawnedRivalCards) {
        if (RivalCardView* c = card.Get()) {
            c->Clicked = nullptr;
            engine().Destroy(c->gameObject());
        }
    }
    spawnedRivalCards.clear();
    selectedRivalCard = nullptr;
}

// Rebuilds the friend side from scratch. Old cards and relationships go first, so it can be called
// again without leaving doubles. With no data or no friends it ends with a cleared detail.
void Friendlist::PopulateFriendCards(const PlayerData* data) {
    ClearFriendCards();
    relationshipById.clear();
    // Copies each record for the detail panel; of records that share an Id the last one stays.
    // Records with an empty Id are not kept.
    if (data)
        for (const auto& r : data->Friends)
            if (!r.Id.empty()) relationshipById[r.Id] = r;
    if (!data || data->Friends.empty()) {
        ClearDetail();
        return;
    }
    // The callbacks capture a Ref and not the bare this pointer, and they test it on each click,
    // so a card that outlasts the list does nothing.
    engine::Ref<Friendlist> self(this);
    for (const auto& relationship : data->Friends) {
        const auto found = npcById.find(relationship.Id);
        // A friend missing from the catalog is reported and gets no card; the remaining friends
        // are still shown.
        if (found == npcById.end()) {
            engine::Log::Warning("Friendlist: NPC not found for Relationship Id '" + relationship.Id + "'.");
            continue;
        }
        FriendCardView& card = cardPrefab(*cardParent);
        card.Init(found->second, relationship.Level, relationship.Point);
        card.SetSelected(false);
        card.Clicked = [self](FriendCardView& clicked) {
            if (Friendlist* list = self.Get()) list->HandleCardClicked(clicked);
        };
        spawnedCards.emplace_back(&card);
    }
    // The first card is marked so that the detail has something to show. If no friend was found in
    // the catalog, there is no card and the detail is cleared.
    if (!spawnedCards.empty()) SelectCard(spawnedCards.front().Get());
    else ClearDetail();
}

void Friendlist::PopulateRivalCards(const PlayerData* data) {
    ClearRivalCards();
    // Without data no rival is marked; the rival tab then falls back to defaultRival in
    // ApplyTabVisibility.
    if (!data) return;
    engine::Ref<Friendlist> self(this);
    for (const auto& enemy : data->Rivals) {
        const auto found = rivalById.find(enemy.Id);
        if (found == rivalById.end()) {
            engine::Log::Warning("Friendlist: Rival SO not found for Enemy Id '" + enemy.Id + "'.");
            continue;
        }
        RivalCardView& card = rivalCardPrefab(*rivalCardParent);
        card.Init(found->second);
        card.SetSelected(false);
        card.Clicked = [self](RivalCardView& clicked) {
            if (Friendlist* list = self.Get()) list->HandleRivalCardClicked(clicked);
        };
        spawnedRivalCards.emplace_back(&card);
    }
    // Fills the rival detail even while the friend tab is open, and so also switches on that
    // rival's portrait.
    if (!spawnedRivalCards.empty()) SelectRivalCard(spawnedRivalCards.front().Get());
}

void Friendlist::SelectCard(FriendCardView* card) {
    // A click on the marked card changes nothing.
    if (!card || card == selectedCard.Get()) return;
    if (FriendCardView* previous = selectedCard.Get()) previous->SetSelected(false);
    // Must be set before the refresh, which reads the card from selectedCard and takes no
    // argument.
    selectedCard = card;
    card->SetSelected(true);
    RefreshSelectedFriendDetail();
}

void Friendlist::RefreshSelectedFriendDetail() {
    FriendCardView* card = selectedCard.Get();
    if (!card) return;
    if (!card->NpcData()) {
        ClearDetail();
        return;
    }
    const auto found = relationshipById.find(card->NpcId());
    // A level of -1 stands for no relationship; it shows as "-" and keeps the side-story chapters
    // locked.
    const int level = found == relationshipById.end() ? -1 : found->second.Level;
    const int point = found == relationshipById.end() ? 0 : found->second.Point;
    ShowNpcDetail(card->NpcData().get(), level, point);
}

// Shows one portrait out of a row. All are hidden first, so an actor without a root leaves none
// visible. The text in what goes into the warning just before "spine root" and needs its own
// trailing space.
void Friendlist::ShowPortrait(const std::vector<engine::Ref<engine::GameObject>>& roots, Actor actor,
                              const char* what) {
    HideAll(roots);
    // The first root belongs to the actor with value 2. With three roots, actor 4 gives index 2,
    // the last one, and actor 5 gives index 3, which is refused with a warning. Actors 0 and 1
    // give negative indexes and are refused too.
    const int index = static_cast<int>(actor) - 2;
    if (index < 0 || index >= static_cast<int>(roots.size())) {
        engine::Log::Warning(std::string("Friendlist: No ") + what + "spine root mapped for actor '" +
                             ActorName(actor) + "'. Index=" + std::to_string(index));
        return;
    }
    if (engine::GameObject* portrait = roots[static_cast<size_t>(index)].Get()) portrait->SetActive(true);
}

void Friendlist::ShowNpcDetail(const NPCharacter* npc, int level, int point) {
    if (npc) ShowPortrait(npcSpineRoots, npc->Actor, "");
    else HideAll(npcSpineRoots);
    SetText(detailNpcNameText, npc ? DetailName(*npc) : "-");
    SetText(detailLocationText, npc ? PlaceText(npc->Location.Get().get()) : "-");
    if (UI::RelationshipMeterView* meter = detailRelationshipMeter.Get()) meter->SetRelationship(level, point);
    SetText(detailRelationshipLevelText,
            Relationship::Met(level) ? "Level " + std::to_string(Relationship::ShownLevel(level)) : "-");
    // Clears and hides the labels first, because a character with fewer tags than the one before
    // would otherwise keep the old texts.
    for (auto& tag : detailTagTexts) {
        if (engine::ui::Text* t = tag.Get()) {
            t->text.clear();
            t->gameObject().SetActive(false);
        }
    }
    size_t slot = 0;
    // Walks the tags in table order and fills the labels from the front. With three labels, a
    // character matching four tags shows the first three.
    for (const auto& value : Core::Data::VibeTagNames) {
        if (!npc || slot >= detailTagTexts.size()) break;
        // Compares with the whole tag value, so a tag made of several bits needs all of them set
        // in Vibe.
        if ((npc->Vibe & value.Tag) != value.Tag) continue;
        if (engine::ui::Text* t = detailTagTexts[slot].Get()) {
            t->text = FriendCardView::HumanizePascalCase(value.Name);
            t->gameObject().SetActive(true);
        }
        ++slot;  // a missing label still uses up its slot
    }
    UpdateSideStoryChapters(level);
}

// Puts the panel into its no-friend look, with level -1 and 0 points for the meter, the same
// values used for a friend without a relationship.
void Friendlist::ClearDetail() {
    HideAll(npcSpineRoots);
    SetText(detailNpcNameText, "-");
    SetText(detailLocationText, "-");
    SetText(detailRelationshipLevelText, "-");
    if (UI::RelationshipMeterView* meter = detailRelationshipMeter.Get()) meter->SetRelationship(-1, 0);
    for (auto& tag : detailTagTexts) {
        if (engine::ui::Text* t = tag.Get()) {
            t->text.clear();
            t->gameObject().SetActive(false);
        }
    }
}

void Friendlist::UpdateSideStoryChapters(int level) {
    // With the default levels 5 and 10, level -1 unlocks nothing, level 0 the first chapter, level
    // 5 the first two and level 10 all three. The array needs one entry for each element of
    // sideStoryChapters.
    const bool unlocked[3] = {level >= 0, level >= chapter2UnlockLevel, level >= chapter3UnlockLevel};
    for (size_t i = 0; i < sideStoryChapters.size(); ++i) {
        SetShown(sideStoryChapters[i].CheckmarkIcon, unlocked[i]);
        SetShown(sideStoryChapters[i].LockIcon, !unlocked[i]);
    }
}

void Friendlist::SelectRivalCard(RivalCardView* card) {
    if (!card || card == selectedRivalCard.Get()) return;
    if (RivalCardView* previous = selectedRivalCard.Get()) previous->SetSelected(false);
    selectedRivalCard = card;
    card->SetSelected(true);
    ShowRivalDetail(card->RivalData().get());
}

void Friendlist::ShowRivalDetail(const Rival* rival) {
    // Reached from the rival tab when no card is marked and defaultRival is unset. Every text is
    // written, so nothing of an earlier rival remains.
    if (!rival) {
        HideAll(rivalSpineRoots);
        SetText(rivalNameText, "-");
        SetText(rivalLocationText, "-");
        SetText(rivalBirthdayText, "-");
        SetText(rivalOccupationText, "-");
        SetText(rivalFollowersText, "0");
        SetText(rivalSummaryText, "");
        return;
    }
    ShowPortrait(rivalSpineRoots, rival->Actor, "rival ");
    SetText(rivalNameText, IsBlank(rival->DisplayName) ? rival->Id : rival->DisplayName);
    // A set location wins and brings its own city along through PlaceText; the rival's City is
    // used just when there is no location.
    if (const auto location = rival->Location.Get()) {
        SetText(rivalLocationText, PlaceText(location.get()));
    } else {
        const auto city = rival->City.Get();
        SetText(rivalLocationText, city ? city->DisplayName : "-");
    }
    // The Followers entry, wherever it stands among the stats.
    const auto followers = std::find_if(rival->Stats.begin(), rival->Stats.end(),
                                        [](const auto& s) { return s.Type == Core::Data::Attribute::Followers; });
    // A rival without a Followers stat shows "0", the same as the empty panel.
    SetText(rivalFollowersText, followers == rival->Stats.end() ? "0" : std::to_string(followers->Value));
    SetText(rivalBirthdayText, IsBlank(rival->Birthday) ? "-" : rival->Birthday);
    SetText(rivalOccupationText, IsBlank(rival->Occupation) ? "-" : rival->Occupation);
    SetText(rivalSummaryText, rival->Summary);
}

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
