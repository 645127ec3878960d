/*
 * Keeps the avatar's clothes as pairs of slot and item id and mirrors each change onto the
 * animated skeleton. RefreshOutfit rebuilds the list from the player's record at start and on each
 * resume, SelectItem and SelectFace change it through RemoveClothOnSlot and AddCloth, and
 * SaveSetup writes it back. A piece can cover several slots, so its id may stand in several
 * entries, and code that removes or saves it has to allow for that.
 */
#include "game/gameplay/services/Human.h"

#include "engine/core/Engine.h"
#include "game/core/data/InventoryType.h"
#include "game/core/services/DBG.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/system/BaseContext.h"
#include "game/core/utilities/ColorUtils.h"

#include <algorithm>
#include <stdexcept>

namespace Tessarin::Corvantine::Gameplay::Services {

using Core::Services::DBG;
using Core::Services::PlayerDataManager;
using Core::System::BaseContext;
using Core::System::ContextResume;
using Core::System::EventHandler;

namespace {
// WornOn returns a reference, so its empty answer needs an object that outlives the call.
const std::string NoId;
constexpr float EquipIdleAfter = 2;
constexpr float TalkIdleAfter = 2;
constexpr float PlayIdleAfter = 3;
}  // namespace

const Human::ClothItem* Human::Find(std::string_view id) const {
    return clothDatabase ? clothDatabase->GetById(id) : nullptr;
}

void Human::StartService(BaseContext& ctx) {
    context = &ctx;
    // Done before SetReady, so services waiting for this one find the outfit loaded.
    RefreshOutfit();
    if (auto* a = anim.Get()) a->AddAnimation(0, animIdle, true, 0);
    ctx.Subscribe(EventHandler<ContextResume>(this, &Human::OnContextResume));
    if (animateTalking) ctx.Subscribe(EventHandler<CharTalk>(this, &Human::OnCharTalk));
    SetReady();
}

void Human::EndService() {
    if (auto* ctx = Context()) ctx->Unsubscribe(EventHandler<ContextResume>(this, &Human::OnContextResume));
}

void Human::OnContextResume(ContextResume) { RefreshOutfit(); }

// Starts again from the record, so changes not yet stored by SaveSetup are lost on a resume.
// Without player data the outfit stays empty.
void Human::RefreshOutfit() {
    outfit.clear();
    auto* a = anim.Get();
    if (a && a->HasSkeleton()) a->SetSlotsToSetupPose();
    PlayerDataManager* player = Core::Services::ThePlayerDataManager();
    if (!player) return;
    const auto& data = player->Data();
    skinName = data.Skin;
    if (!skinName.empty() && a) {
        // A saved skin the skeleton does not accept must not stop the clothes from loading. The
        // name is cleared as well, so the next SaveSetup does not store it again.
        try {
            a->SetSkin(skinName);
            a->ApplyPose();
        } catch (const std::invalid_argument& e) {
            DBG::Warning(e.what());
            skinName.clear();
        }
    }
    if (!data.Outfit.empty()) {
        DBG::Log("Load outfit from save");
        // A copy: the ids are read while the outfit changes.
        const std::vector<std::string> ids = data.Outfit;
        for (const auto& id : ids) {
            const ClothItem* item = Find(id);
            if (!item) {
                DBG::Warning("Saved outfit item '" + id + "' is not in the wardrobe catalogue; skipped");
                continue;
            }
            if (Core::Data::SO::Wardrobe::ClothesDB::IsFaceShape(id)) SelectFace(*item);
            else SelectItem(id, false, false);
        }
    } else {
        DBG::Log("No outfit found");
    }
    // A record without a hair colour reads as transparent; the hair keeps its colour then.
    if (data.HairColor.a > 0) ChangeHairColor(data.HairColor);
}

Human::OutfitEntry* Human::Entry(std::string_view slot) {
    for (auto& e : outfit)
        if (e.slot == slot) return &e;
    return nullptr;
}

Human::OutfitEntry& Human::EntryOrNew(const std::string& slot) {
    if (OutfitEntry* e = Entry(slot)) return *e;
    return outfit.emplace_back(OutfitEntry{slot, {}});
}

const std::string& Human::WornOn(std::string_view slot) const {
    for (const auto& e : outfit)
        if (e.slot == slot) return e.itemId;
    return NoId;
}

void Human::RefreshPose() {
    if (auto* a = anim.Get()) a->ApplyPose();
}

void Human::SelectItem(const std::string& itemId, bool skipCheckExisting, bool animate) {
    const ClothItem* item = Find(itemId);
    if (!item) return;
    DBG::Log("select " + itemId);
    // Read before anything is removed, since the removal below clears the very entries it looks
    // at.
    const bool wasWorn = IsWearing(itemId);
    for (const auto& a : item->Attachments) EntryOrNew(a.Slot);
    RemoveClothOnSlot(std::string(item->MainSlot()));
    // Picking a worn piece again takes it off if it is Unequippable: it was removed above and is
    // not put back. Other pieces, and calls with skipCheckExisting, always go on again.
    if (!(wasWorn && !skipCheckExisting && item->Unequippable)) {
        AddCloth(*item);
        if (animate) AnimateNewCloth();
        // Newly worn hair takes over the current hair colour.
        if (item->Type == Core::Data::InventoryType::Hair) ChangeHairColor(hairColor);
    }
    RefreshPose();
}

// Unlike SelectItem, choosing the face already worn puts it back on and never takes it off.
void Human::SelectFace(const ClothItem& item) {
    RemoveClothOnSlot(std::string(item.MainSlot()));
    AddCloth(item);
    RefreshPose();
}

// Takes off the whole piece, not just the named slot: for one worn on two slots, naming either
// clears both. A piece missing from the catalogue is left alone, as its other slots are unknown.
void Human::RemoveClothOnSlot(const std::string& slot) {
    const OutfitEntry* entry = Entry(slot);
    if (!entry || entry->itemId.empty()) return;
    const ClothItem* item = Find(entry->itemId);
    if (!item) return;
    const std::string id = item->Id;
    // Only the slots that still hold this piece: a slot another piece took over keeps it.
    for (const auto& a : item->Attachments) {
        OutfitEntry* on = Entry(a.Slot);
        if (!on || on->itemId != id) continue;
        on->itemId.clear();
        if (auto* an = anim.Get()) an->SetAttachment(a.Slot, "");
    }
}

void Human::AddCloth(const ClothItem& item) {
    for (const auto& a : item.Attachments) {
        EntryOrNew(a.Slot).itemId = item.Id;
        if (auto* an = anim.Get()) an->SetAttachment(a.Slot, a.Attachment);
    }
    // Runs after the piece is on, so AffectedSlots must not name one of its own slots: the piece
    // would be found there and taken off again at once.
    for (const auto& slot : item.AffectedSlots) RemoveClothOnSlot(slot);
}

// Looks for the first filled slot with "hair" in its name and tints every slot of that item. With
// no hair worn nothing happens, and hairColor keeps its old value too.
void Human::ChangeHairColor(engine::Color color) {
    for (const auto& e : outfit) {
        if (e.slot.find("hair") == std::string::npos || e.itemId.empty()) continue;
        hairColor = color;
        SetColorAttachment(e.itemId, color);
        return;
    }
}

void Human::SetColorAttachment(const std::string& itemId, engine::Color color) {
    const ClothItem* item = Find(itemId);
    auto* a = anim.Get();
    if (!item || !a || !a->HasSkeleton()) return;
    for (const auto& piece : item->Attachments)
        if (auto* slot = a->GetSkeleton()->FindSlot(piece.Slot)) slot->color = color;
}

// An empty name is remembered but leaves the visible skin as it is. An exception from SetSkin
// reaches the caller here, unlike in RefreshOutfit.
void Human::SetSkinByName(const std::string& name) {
    skinName = name;
    if (name.empty()) return;
    if (auto* a = anim.Get()) {
        a->SetSkin(name);
        a->ApplyPose();
    }
}

void Human::SaveSetup() {
    DBG::Warning("Save outfit");
    PlayerDataManager* player = Core::Services::ThePlayerDataManager();
    if (!player) return;
    auto& data = player->Data();
    for (auto& owned : data.OwnedItems) owned.IsNew = false;
    data.Outfit.clear();
    // Each id is stored once: a piece on three slots has three entries, and replaying it twice
    // through SelectItem on loading would take an Unequippable one off again.
    for (const auto& e : outfit)
        if (!e.itemId.empty() && std::find(data.Outfit.begin(), data.Outfit.end(), e.itemId) == data.Outfit.end())
            data.Outfit.push_back(e.itemId);
    data.HairColor = hairColor;
    data.Skin = skinName;
    player->SetStatsDirty();
    player->SaveData();
}

bool Human::IsWearing(std::string_view itemId) const {
    return std::any_of(outfit.begin(), outfit.end(), [&](const OutfitEntry& e) { return e.itemId == itemId; });
}

bool Human::IsWearingHairColor(engine::Color color) const { return Core::Utilities::SameColor(hairColor, color); }

// Both calls use track 0: the named animation plays once and the looping idle is queued behind it
// with idleAfter as its delay. An empty name leaves the running animation alone.
void Human::PlayThenIdle(const std::string& name, float idleAfter) {
    auto* a = anim.Get();
    if (!a || name.empty()) return;
    a->SetAnimation(0, name, false);
    a->AddAnimation(0, animIdle, true, idleAfter);
}

void Human::PlayOnce(const std::vector<std::string>& names, float idleAfter) {
    if (names.empty()) return;
    // The result is used as an index, so the range must exclude its upper end: with 3 names it
    // gives 0 to 2.
    const int pick = engine().Rand().Range(0, static_cast<int>(names.size()));
    PlayThenIdle(names[static_cast<size_t>(pick)], idleAfter);
}

void Human::PlayAnim(const std::string& name) { PlayThenIdle(name, PlayIdleAfter); }
void Human::AnimateNewCloth() { PlayOnce(animEquips, EquipIdleAfter); }
void Human::SaySomething() { PlayOnce(animTalks, TalkIdleAfter); }

// Only the player's own lines move this figure, and only when animateTalking was set at the start.
void Human::OnCharTalk(CharTalk talk) {
    if (talk.Actor == Core::Data::Actor::Player) SaySomething();
}

}  // namespace Tessarin::Corvantine::Gameplay::Services
