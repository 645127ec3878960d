/*
 * Prepares the live-stream scene before a show and handles the ways out of it. StartContext fills
 * the labels, friend list and stage cards from the player's data, and OnAllServicesReady collects
 * the card components that SetListStages fills in. currentIndexStages is the shared pivot:
 * SelectThisStage changes it, and CurrentStage, the title and the friend list's theme marks follow
 * it. Chosen friends gather in usedNPC through AddFriend and RemoveFriend, and both redraw the
 * picture slots. Input handlers are attached while the scene is active and detached on suspend and
 * end, and leaving passes through SaveAndExit, which saves before the exit routine starts.
 */
#include "game/gameplay/contexts/LiveGame.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RichText.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/data/VibeUtil.h"
#include "game/core/services/DBG.h"
#include "game/core/services/Fader.h"
#include "game/core/services/FirebaseManagerService.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/system/GameInstance.h"
#include "game/core/utilities/NumberUtils.h"
#include "game/gameplay/components/ContentInviteFriend.h"
#include "game/gameplay/components/SelectStageLive.h"
#include "game/gameplay/contexts/LiveRecords.h"
#include "game/gameplay/contexts/LiveRules.h"
#include "game/gameplay/services/Human.h"
#include "game/gameplay/services/LivePreparation.h"
#include "game/gameplay/services/TargetTapManager.h"

#include <algorithm>
#include <exception>

namespace Tessarin::Scripts::Runtime::Gameplay::Contexts {

namespace Core = Tessarin::Corvantine::Core;
using Core::Data::Attribute;
using Core::Data::VibeTags;
using Core::Data::VibeUtil;
using Core::Services::DBG;
using Core::Services::Fader;
using Core::Services::PlayerDataManager;
using Core::System::EventHandler;
using Core::System::GameInstance;
using Core::System::InputClick;
using Core::System::InputKey;
using Core::Utilities::NumberUtils;
using Tessarin::Corvantine::Gameplay::Services::LivePreparation;
using namespace engine;

namespace {

// Linear search over the name table; a tag with no entry there reads "None", so callers need no
// check of their own.
std::string_view TagName(VibeTags tag) {
    for (const auto& n : Core::Data::VibeTagNames)
        if (n.Tag == tag) return n.Name;
    return "None";
}

}  // namespace

PlayerDataManager* LiveGame::Player() const { return pdm.Get(); }

// Indexes without a bounds check. It relies on DeclareNeeds asking for at least one stage, on the
// index starting at 0, and on SelectThisStage testing the range before it stores a new one.
const Core::StatStage& LiveGame::CurrentStage() const {
    return dataLive->StatStages[static_cast<size_t>(currentIndexStages)];
}

// Compares by the order of the enumerators, so every state up to and including LiveReady counts as
// tutorial. Reordering that enum would change the show length, the exit buttons and the ranking.
bool LiveGame::IsTutorial() const {
    const auto* p = Player();
    return p->GameState() <= Core::Data::GameState::LiveReady;
}

// Null entries are skipped and the first match wins when ids repeat. The pointer is borrowed from
// npcCharacters and must not outlive the entry there; an unknown id gives null, which callers have
// to handle.
const LiveGame::NPCharacter* LiveGame::GetNPCharacterById(std::string_view id) const {
    for (const auto& c : npcCharacters)
        if (c && c->Id == id) return c.get();
    return nullptr;
}

void LiveGame::DeclareNeeds(Tessarin::Corvantine::Core::System::SceneNeeds& needs) {
    needs.App(pdm);
    needs.App(firebase);
    needs.App(fader);
    // The null test must come first, since the emptiness test dereferences dataLive.
    needs.Reference("dataLive", dataLive && !dataLive->StatStages.empty());
}

// The two services are fetched after the base class has started, and the records are checked
// before the friend list and cards read them.
void LiveGame::StartContext() {
    DBG::Log("Location starting " + gameObject().name());
    gameState = LiveState::Init;
    SetInputCallbacks(true);
    SceneContext::StartContext();
    targetTapMgr = Get<TargetTapManager>();
    human = Get<Tessarin::Corvantine::Gameplay::Services::Human>();
    PlayerDataManager* player = Player();
    auto& data = player->Data();
    LiveRecords::Check(data, dataLive->StatStages.size(),
                       [this](std::string_view id) { return GetNPCharacterById(id) != nullptr; });
    SetFriendlist();

    const bool tutorial = IsTutorial();
    // The tutorial runs 30 seconds whatever gameTimeSec says. The same flag hides both exit
    // buttons, so a first show offers no on-screen way out.
    counterTime = static_cast<float>(tutorial ? TutorialSeconds : gameTimeSec);
    if (auto* b = exitLiveButton.Get()) b->SetActive(!tutorial);
    if (auto* b = backButtonLive.Get()) b->SetActive(!tutorial);

    if (auto* l = labelFollowers.Get())
        l->text = NumberUtils::FormatAmount(player->GetStat(Attribute::Followers, true), 5);
    // The name is player data, so it is escaped to keep characters that look like markup from
    // being read as formatting.
    if (auto* l = labelName.Get()) l->text = render::RichText::Escape(data.DisplayName);
    if (auto* l = textStage.Get()) l->text = CurrentStage().NameStage;
    if (auto* panel = panelFriendList.Get()) {
        panel->alpha = 0;
        // Parks the invite panel out of view at the same height ClosePanelInviteNPC slides it back
        // to, so the first opening moves like later ones.
        if (auto* r = panel->gameObject().GetComponent<RectTransform>()) r->anchoredPosition.y = 2500;
    }
    LiveRecords::EnsureRecords(data, currentIndexStages);
    SetSelectStagesDisplay();
    SetListStages();
    StartRoutine(FadeOutTransition());
}

// Selects the last played stage once the fade is done, through the card itself. A negative index
// or one past the card list leaves the current stage as it is.
Routine LiveGame::FadeOutTransition() {
    if (auto* t = transitionImage.Get()) {
        co_await tween::Fade(*t, 0, 0.5f);
        t->gameObject().SetActive(false);
    }
    const int last = Player()->Data().LastIndexStage;
    if (last >= 0 && static_cast<size_t>(last) < stagesLive.size())
        if (auto* card = stagesLive[static_cast<size_t>(last)].Get()) card->SelectThisStage();
}

void LiveGame::OnAllServicesReady() {
    SceneContext::OnAllServicesReady();
    // Cleared first so that cards already in the list do not appear twice. The order in which the
    // children are found matters, because SetListStages pairs card and stage by position.
    stagesLive.clear();
    if (auto* parent = parentStages.Get()) {
        std::vector<SelectStageLive*> cards;
        parent->gameObject().GetComponentsInChildren(cards, true);
        for (auto* c : cards) stagesLive.emplace_back(c);
    }
    gameState = LiveState::Playing;
    if (auto* panel = panelResult.Get()) {
        // Zero alpha only makes the panel invisible; the other two flags stop it from reacting to
        // taps or blocking what lies beneath.
        panel->alpha = 0;
        panel->interactable = false;
        panel->blocksRaycasts = false;
    }
}

// The order of the array must match the order of the text slots. These are the same three stats,
// read with the same flag, that SetTargetLike uses for the like target.
void LiveGame::SetSelectStagesDisplay() {
    auto* player = Player();
    const Attribute stats[3] = {Attribute::Charm, Attribute::Beauty, Attribute::Talent};
    for (size_t i = 0; i < 3; ++i)
        if (auto* t = CurrentStatText[i].Get()) t->text = std::to_string(player->GetStat(stats[i], true));
}

// Cards, stages and records are matched by position alone, up to the shorter list: with 6 cards
// and 4 stages, the last two cards keep their authored content.
void LiveGame::SetListStages() {
    const auto& records = Player()->Data().ClaimedLiveRewards;
    const size_t cards = std::min(stagesLive.size(), dataLive->StatStages.size());
    for (size_t i = 0; i < cards; ++i) {
        auto* card = stagesLive[i].Get();
        if (!card) continue;
        const auto& stage = dataLive->StatStages[i];
        card->Index = static_cast<int32_t>(i);
        if (auto* t = card->StageText.Get()) t->text = stage.NameStage;
        if (auto* b = card->BackgroundImage.Get()) b->sprite = render::SpriteRegistry::Find(stage.BackgroundStage);
        for (size_t k = 0; k < stage.TagsStages.size() && k < card->TagsTexts.size(); ++k)
            if (auto* t = card->TagsTexts[k].Get()) t->text = TagName(stage.TagsStages[k].Tag);
        // Records can be fewer than stages. A card without one shows zeros, and its lock state is
        // left untouched.
        if (i < records.size()) {
            const auto& record = records[i];
            const int rank = record.RankStages;
            if (auto* r = card->ImageRank.Get()) {
                // Rank 0 means no rank yet: the badge is hidden and the letter below is emptied.
                r->gameObject().SetActive(rank != 0);
                if (static_cast<size_t>(rank) < rankSprites.size()) r->sprite = rankSprites[static_cast<size_t>(rank)];
            }
            if (auto* l = card->RankLetter.Get()) l->text = rank != 0 ? std::string(LiveRules::RankLetter(rank)) : "";
            // The reward table is indexed by rank itself, so rank 2 shows entry 2. Rank 0, or a
            // rank past the end of the table, shows "0".
            const bool paid = rank >= 1 && static_cast<size_t>(rank) < stage.ContentDataLive.size();
            if (auto* t = card->FollowerText.Get())
                t->text = paid ? std::to_string(stage.ContentDataLive[static_cast<size_t>(rank)].RewardFollowers) : "0";
            if (auto* t = card->LikeText.Get()) t->text = std::to_string(record.LastLike);
            // A stage opens when the one before it has reached rank 2 or better. With ranks 2, 1,
            // 0 the second card is unlocked by the 2 and the third stays locked by the 1. The
            // first card has no predecessor and is not touched.
            if (i >= 1) {
                if (records[i - 1].RankStages <= 1) card->LockThisStage();
                else card->UnlockThisStage();
            }
        } else {
            if (auto* t = card->FollowerText.Get()) t->text = "0";
            if (auto* t = card->LikeText.Get()) t->text = "0";
        }
    }
    // The friends each record names, on the record's own card.
    for (size_t j = 0; j < records.size() && j < stagesLive.size(); ++j) {
        auto* card = stagesLive[j].Get();
        if (!card) continue;
        for (size_t k = 0; k < records[j].NPCUsedID.size() && k < card->NPCImage.size(); ++k) {
            const auto* npc = GetNPCharacterById(records[j].NPCUsedID[k]);
            auto* img = card->NPCImage[k].Get();
            if (!npc || !img) continue;
            img->gameObject().SetActive(true);
            img->sprite = render::SpriteRegistry::Find(npc->Icon);
        }
    }
    for (auto& card : stagesLive)
        if (auto* c = card.Get()) c->LG = this;
}

// Clears the highlight on all cards, stores the new index, scrolls the card towards the middle of
// the view and rebuilds the invite rows.
void LiveGame::SelectThisStage(SelectStageLive& stage) {
    for (auto& card : stagesLive)
        if (auto* c = card.Get()) c->UnSelectThisStage();
    // A card whose index has no stage data stops here: the highlights are already cleared, but the
    // previous stage stays current.
    if (stage.Index < 0 || static_cast<size_t>(stage.Index) >= dataLive->StatStages.size()) return;
    currentIndexStages = stage.Index;
    if (auto* l = textStage.Get()) l->text = CurrentStage().NameStage;
    if (auto* parent = parentStages.Get()) {
        auto* scroll = parent->gameObject().Parent()
                           ? parent->gameObject().Parent()->GetComponentInParent<ui::ScrollRect>(true)
                           : nullptr;
        auto* card = stage.gameObject().GetComponent<RectTransform>();
        RectTransform* view = scroll && scroll->viewport ? scroll->viewport.Get() : nullptr;
        if (scroll && card && view) {
            const float v = view->RectSize().x;
            const float c = parent->RectSize().x;
            const float x = card->anchoredPosition.x;
            const float w = card->RectSize().x;
            // Turns the card's position into a scroll fraction from 0 to 1. With a view of 1000,
            // content of 3000, x 1500 and width 400: (1500 + 200 - 268 - 500) / 2000 = 0.466.
            // Content no wider than the view gives 0, which also avoids dividing by zero.
            const float target = c > v ? std::clamp((x + w / 2 - 268 - v / 2) / (c - v), 0.0f, 1.0f) : 0.0f;
            scroll->SetVerticalNormalizedPosition(0);
            ui::ScrollRect* s = scroll;
            // The lambdas hold a plain pointer to the scroll rect, which is why the tween is bound
            // to that same object.
            tween::Bound(
                engine().Tweens().To<float>([s] { return s->horizontalNormalizedPosition(); },
                                            [s](float p) { s->SetHorizontalNormalizedPosition(p); }, target, 0.5f),
                *scroll, &scroll->gameObject())
                .SetEase(tween::Ease::OutCubic);
        }
    }
    // Must follow the change of index, because the shared-theme marks are computed against the
    // current stage.
    SetFriendlist();
}

// Rebuilds the rows from scratch, so it can be called again whenever the stage changes. Without a
// container or a prefab builder it leaves before destroying anything.
void LiveGame::SetFriendlist() {
    auto* player = Player();
    auto* container = friendListContainer.Get();
    if (!container || !friendPrefab.Build) return;
    // Walks a copy of the child list, since destroying children can alter the container's own list
    // during the loop.
    for (auto* child : std::vector<GameObject*>(container->Children())) engine().Destroy(*child);
    std::vector<VibeTags> stageTags;
    // None is dropped so that an unused tag slot cannot count as a theme shared with a friend.
    for (const auto& e : CurrentStage().TagsStages)
        if (e.Tag != VibeTags::None) stageTags.push_back(e.Tag);
    for (const auto& f : player->Data().Friends) {
        const NPCharacter* npc = GetNPCharacterById(f.Id);
        if (!npc) {
            DBG::Warning("LiveGame: friend \"" + f.Id + "\" has no character; no invite row");
            continue;
        }
        const int32_t level = player->GetFriendLevel(f.Id);
        if (!Relationship::Met(level)) continue;  // nobody invites a stranger
        GameObject& row = friendPrefab.Build(gameObject().scene());
        row.SetParent(container);
        auto* invite = row.GetComponent<ContentInviteFriend>();
        if (!invite) continue;
        if (auto* t = invite->NameText.Get()) t->text = npc->DisplayName;
        if (auto* t = invite->LevelText.Get()) t->text = std::to_string(Relationship::ShownLevel(level));
        if (auto* p = invite->ProfileImage.Get()) p->sprite = render::SpriteRegistry::Find(npc->Icon);
        invite->CurrentNPC = f;
        invite->LiveGame = this;
        // Compared by id with the friends already chosen, so a rebuilt row still shows the remove
        // picture for someone invited earlier.
        const bool invited =
            std::any_of(usedNPC.begin(), usedNPC.end(), [&](const Relationship& u) { return u.Id == f.Id; });
        if (invited)
            if (auto* b = invite->AddButtonImage.Get()) b->sprite = invite->RemovedSprite;
        const auto themes = VibeUtil::GetSetFlags(npc->Vibe);
        // Slot k shows the friend's theme k. With two themes, the first shared, three slots read
        // same, not same, not same, and the third text is "-".
        for (size_t k = 0; k < invite->TagsImage.size(); ++k) {
            auto* img = invite->TagsImage[k].Get();
            if (!img) continue;
            const bool shared =
                k < themes.size() && std::find(stageTags.begin(), stageTags.end(), themes[k]) != stageTags.end();
            img->sprite = shared ? sameTagSprite : notSameTagSprite;
        }
        for (size_t k = 0; k < invite->TagsText.size(); ++k)
            if (auto* t = invite->TagsText[k].Get())
                t->text = k < themes.size() ? std::string(TagName(themes[k])) : "-";
    }
}

// Inviting a friend twice keeps one entry; the slots are redrawn in either case.
void LiveGame::AddFriend(const Relationship& npc) {
    const bool there =
        std::any_of(usedNPC.begin(), usedNPC.end(), [&](const Relationship& u) { return u.Id == npc.Id; });
    if (!there) usedNPC.push_back(npc);
    UpdateDisplayUsedNPC();
}

// An id that was not invited changes nothing. Erasing keeps the order of the others, so later
// friends move up one slot.
void LiveGame::RemoveFriend(const Relationship& npc) {
    auto it = std::find_if(usedNPC.begin(), usedNPC.end(), [&](const Relationship& u) { return u.Id == npc.Id; });
    if (it != usedNPC.end()) usedNPC.erase(it);
    UpdateDisplayUsedNPC();
}

// Resets every slot to the plus picture first, so slots freed by a removal do not keep an old
// face, then fills from the front.
void LiveGame::UpdateDisplayUsedNPC() {
    for (auto* list : {&UsedNPCImagesA, &UsedNPCImagesB})
        for (auto& img : *list)
            if (auto* i = img.Get()) i->sprite = plusSprite;
    for (size_t k = 0; k < usedNPC.size(); ++k) {
        const NPCharacter* npc = GetNPCharacterById(usedNPC[k].Id);
        const Sprite* icon = npc ? render::SpriteRegistry::Find(npc->Icon) : nullptr;
        if (k < UsedNPCImagesA.size())
            if (auto* a = UsedNPCImagesA[k].Get()) a->sprite = icon;
        if (k < UsedNPCImagesB.size()) {
            auto* b = UsedNPCImagesB[k].Get();
            if (!b) continue;
            b->sprite = icon;
            // The whole list is redrawn on each change, so friends already present pop again along
            // with the new one: up to 1.2 and back to 1 in a quarter of a second.
            if (b->sprite != plusSprite) {
                auto seq = engine().Tweens().Sequence();
                seq.Append(tween::Scale(b->gameObject(), 1.2f, 0.1f).SetEase(tween::Ease::Linear));
                seq.Append(tween::Scale(b->gameObject(), 1.0f, 0.15f).SetEase(tween::Ease::Linear));
                seq.SetLink(b->gameObject().Life()).SetTarget(&b->gameObject());
            }
        }
    }
}

void LiveGame::InviteNPC() {
    auto* panel = panelFriendList.Get();
    if (!panel) return;
    tween::Fade(*panel, 1, 0.25f);
    if (auto* r = panel->gameObject().GetComponent<RectTransform>())
        tween::AnchorMove(*r, {r->anchoredPosition.x, 0}, 0.35f).SetEase(tween::Ease::OutBack);
}

// Mirrors InviteNPC and keeps x, so only the height changes.
void LiveGame::ClosePanelInviteNPC() {
    auto* panel = panelFriendList.Get();
    if (!panel) return;
    tween::Fade(*panel, 0, 0.25f);
    if (auto* r = panel->gameObject().GetComponent<RectTransform>())
        tween::AnchorMove(*r, {r->anchoredPosition.x, 2500}, 0.35f).SetEase(tween::Ease::InBack);
}

void LiveGame::OpenWardrobe() { OpenOnTop("DressUp", 0.2f); }

// Does nothing when the wanted state already holds, so start, suspend, resume and end can each
// call it without subscribing twice. Removal builds the handler again from the same object and
// method, so both branches must name the same pair.
void LiveGame::SetInputCallbacks(bool enable) {
    // The end also runs when the application has gone first.
    auto* app = GameInstance::Instance();
    if (!app || enable == inputSubscribed) return;
    inputSubscribed = enable;
    if (enable) {
        app->Subscribe(EventHandler<InputKey>(this, &LiveGame::OnInputKey));
        app->Subscribe(EventHandler<InputClick>(this, &LiveGame::OnInputClick));
    } else {
        app->Unsubscribe(EventHandler<InputKey>(this, &LiveGame::OnInputKey));
        app->Unsubscribe(EventHandler<InputClick>(this, &LiveGame::OnInputClick));
    }
}

void LiveGame::OnInputKey(InputKey key) {
    if (key.Type != Core::System::KeyType::Back) return;
    // Once the result is decided the back key leaves as the result's button does.
    if (resultDecided) ExitPanelResult();
    else ExitLive();
}

// A second press during the exit routine is ignored, so the scene is not left twice.
void LiveGame::ExitLive() {
    if (exiting) return;
    SaveAndExit();
}

// The flag is set first to shut out further exits, and saving comes before the routine that
// leaves. With no player service the save is skipped but the scene still closes.
void LiveGame::SaveAndExit() {
    exiting = true;
    if (auto* player = Player()) player->SaveData();
    StartRoutine(ExitScene(0.2f));
}

// Input is dropped before the base class suspends and restored after it resumes, so keys and
// clicks do not reach this scene while it is suspended.
void LiveGame::SuspendContext() {
    SetInputCallbacks(false);
    SceneContext::SuspendContext();
}

void LiveGame::ResumeContext() {
    SceneContext::ResumeContext();
    SetInputCallbacks(true);
    StartRoutine(fader->StartFade(true, 0.2f));
}

// The subscriptions refer to this object, so they must be gone before it is destroyed.
void LiveGame::EndContext() {
    SceneContext::EndContext();
    SetInputCallbacks(false);
}

}  // namespace Tessarin::Scripts::Runtime::Gameplay::Contexts
