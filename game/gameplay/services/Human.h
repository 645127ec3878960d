#pragma once
// Read first: the player's character in a scene. It dresses its skeleton from the saved look
// (outfit, skin, hair colour) when its context starts and on every resume, lets the look screens
// change it, and writes it back only when asked (SaveSetup).
//  - `outfit` maps a skeleton slot to the id of the piece on it, in the order slots were first
//    entered since the last rebuild; taking a piece off leaves its slots with an empty id.
//  - Saved ids or a skin the catalogue or skeleton does not know are skipped with a warning.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/core/data/so/wardrobe/ClothesDB.h"
#include "game/core/system/BaseService.h"
#include "game/core/system/ServiceEvents.h"
#include "game/gameplay/components/CharTalk.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tessarin::Corvantine::Core::Services {
class PlayerDataManager;
}

namespace Tessarin::Corvantine::Gameplay::Services {

class Human : public Core::System::BaseService {
public:
    using ClothItem = Core::Data::SO::Wardrobe::ClothItem;
    struct OutfitEntry {
        std::string slot;
        std::string itemId;  // empty: nothing on the slot
    };

    // Authored.
    std::shared_ptr<const Core::Data::SO::Wardrobe::ClothesDB> clothDatabase;
    engine::Ref<engine::skeleton::SkeletonAnimation> anim;
    std::vector<std::string> animEquips;
    std::string animHi;  // the greeting; played by nobody yet
    std::string animIdle;
    std::vector<std::string> animTalks;
    std::string skinName;
    engine::Color hairColor{0.35f, 0.22f, 0.15f, 1};
    bool animateTalking = true;

    void StartService(Core::System::BaseContext& ctx) override;
    void EndService() override;

    void RefreshOutfit();
    void SelectItem(const std::string& itemId, bool skipCheckExisting, bool animate);
    void SelectFace(const ClothItem& item);
    void AddCloth(const ClothItem& item);
    void RemoveClothOnSlot(const std::string& slot);
    void ChangeHairColor(engine::Color color);
    void SetColorAttachment(const std::string& itemId, engine::Color color);
    void SetSkinByName(const std::string& name);
    void SaveSetup();

    bool IsWearing(std::string_view itemId) const;
    bool IsWearingHairColor(engine::Color color) const;
    bool IsUsingSkin(std::string_view name) const { return skinName == name; }
    const std::string& SkinName() const { return skinName; }

    void PlayAnim(const std::string& name);
    void AnimateNewCloth();
    void SaySomething();

    // What is worn, slot by slot, in key order (screens and tests read it).
    const std::vector<OutfitEntry>& Outfit() const { return outfit; }
    // The id on a slot; empty when nothing is on it or the slot was never entered.
    const std::string& WornOn(std::string_view slot) const;

private:
    void OnContextResume(Core::System::ContextResume resume);
    void OnCharTalk(CharTalk talk);
    OutfitEntry* Entry(std::string_view slot);
    OutfitEntry& EntryOrNew(const std::string& slot);
    void RefreshPose();
    void PlayOnce(const std::vector<std::string>& names, float idleAfter);
    void PlayThenIdle(const std::string& name, float idleAfter);
    const ClothItem* Find(std::string_view id) const;

    std::vector<OutfitEntry> outfit;
};

}  // namespace Tessarin::Corvantine::Gameplay::Services
