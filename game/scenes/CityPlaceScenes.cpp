/*
 * Builds three city places. The gym and the market share one template, which draws the set, adds a
 * single friend with talks and a popup, and fills in the context; the studio has two friends and
 * is put together by hand. In both paths the characters and popups are added before FinishPlace.
 */
#include "game/scenes/CityPlaceScenes.h"

#include "game/gameplay/components/NPCharacter.h"
#include "game/gameplay/contexts/RooftopGym.h"
#include "game/gameplay/contexts/StreetMarket.h"
#include "game/gameplay/contexts/Studio12.h"
#include "game/scenes/CityPlaceSets.h"
#include "game/scenes/PlaceKit.h"

namespace Tessarin::Corvantine::Scenes {

using namespace engine;
using Gameplay::Contexts::OneCharacterPlace;

namespace {

// The place's one friend, standing right of centre with the player's spot to its left.
template <class Place>
void BuildOneCharacterPlace(Scene& scene, const std::string& id, void (*draw)(PlaceKit&), const std::string& name,
                            const std::string& characterId) {
    // Place is not among the parameters, so callers name it, and it needs the members character
    // and characterTap. The talk ids are made from characterId: "barnes" gives "barnes_intro",
    // "barnes_post_intro" and "barnes_daily", so assets must follow that pattern.
    PlaceOptions options;
    options.halfWidth = 6;
    auto [kit, place] = BeginPlace<Place>(scene, id, options);
    draw(kit);
    auto& friendOfPlace = AddFriend(kit, name, name, characterId, {1.4f, -3});
    SetTalks(kit, friendOfPlace, characterId + "_intro", characterId + "_post_intro", characterId + "_daily");
    place->character = &friendOfPlace;
    // The same string that AddFriend received, so the two have to change together.
    place->characterTap = name;
    AddFriendshipPopup(kit, "FriendshipPoint", {1.4f, 0.2f});
    FinishPlace(kit);
}

}  // namespace

void BuildRooftopGym(Scene& scene) {
    BuildOneCharacterPlace<Gameplay::Contexts::RooftopGym>(scene, "RooftopGym", DrawGym, "Barnes", "barnes");
}

void BuildStreetMarket(Scene& scene) {
    BuildOneCharacterPlace<Gameplay::Contexts::StreetMarket>(scene, "StreetMarket", DrawMarket, "Kei", "kei");
}

void BuildStudio12(Scene& scene) {
    PlaceOptions options;
    options.halfWidth = 6;
    auto [kit, studio] = BeginPlace<Gameplay::Contexts::Studio12>(scene, "Studio12", options);
    DrawStudio(kit);
    auto& deon = AddFriend(kit, "Deon", "Deon", "deon", {-1.9f, -3}, 2.0f);
    SetTalks(kit, deon, "deon_intro", "deon_post_intro", "deon_daily");
    auto& lana = AddFriend(kit, "Lana", "Lana", "lana", {1.6f, -3});
    SetTalks(kit, lana, "lana_intro", "lana_post_intro", "lana_daily");
    studio->deon = &deon;
    studio->lana = &lana;
    // The kit hands the last popup made to the base, so Lana's comes first.
    studio->friendshipLanaPoint = &AddFriendshipPopup(kit, "FriendshipLanaPoint", {1.6f, 0.2f});
    // Deon's popup, at his x of -1.9; being made last, it is the one the base receives.
    AddFriendshipPopup(kit, "FriendshipPoint", {-1.9f, 0.2f});
    // The player's spot is given here because it has to lie between Deon at x -1.9 and Lana at
    // 1.6.
    FinishPlace(kit, {.playerAt = {0.2f, -3.1f, 0}});
}

}  // namespace Tessarin::Corvantine::Scenes
