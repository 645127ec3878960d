/*
 * Pairs each story step with its name by position, so a name must sit at the index equal to its
 * step's value: MeetMaya is 6 and its name is the seventh entry. The array holds 29 names because
 * values run from 0 to 28. A new step needs a larger size too; if its name is forgotten, the code
 * still compiles and the last entry is an empty string.
 */
#pragma once
// The story step. Saved as its number and only ever raised.
#include <array>
#include <cstdint>
#include <string_view>

namespace Tessarin::Corvantine::Core::Data {

// Inserting a step before MeetMaya and shifting the rest would turn a saved 6 into a different
// step.
enum class GameState : int32_t {
    Intro = 0,
    ChangeApp = 1,
    TeleportHarlem = 2,
    Monolog = 3,
    CheckPhone = 4,
    VisitCafe = 5,
    MeetMaya = 6,
    FirstLevelUp = 7,
    FirstMinigame = 8,
    ExploreHarlem = 9,
    VisitBoutique = 10,
    MayaAndRival = 11,
    BuyClothes = 12,
    VisitSalon = 13,
    GoLive = 14,
    ChangeWardrobe = 15,
    LiveReady = 16,
    AfterLive = 17,
    ProfileExplanation = 18,
    ProfileExplanationEnd = 19,
    TyBarnesTask = 20,
    KeiTask = 21,
    DeonTask = 22,
    LanaTask = 23,
    Get10000Followers = 24,
    DefeatRayFollowers = 25,
    MeetRay = 26,
    GoToQueen = 27,
    CompleteTasks = 28,
};

// Indexed by value.
inline constexpr std::array<std::string_view, 29> GameStateNames{
    "Intro",
    "ChangeApp",
    "TeleportHarlem",
    "Monolog",
    "CheckPhone",
    "VisitCafe",
    "MeetMaya",
    "FirstLevelUp",
    "FirstMinigame",
    "ExploreHarlem",
    "VisitBoutique",
    "MayaAndRival",
    "BuyClothes",
    "VisitSalon",
    "GoLive",
    "ChangeWardrobe",
    "LiveReady",
    "AfterLive",
    "ProfileExplanation",
    "ProfileExplanationEnd",
    "TyBarnesTask",
    "KeiTask",
    "DeonTask",
    "LanaTask",
    "Get10000Followers",
    "DefeatRayFollowers",
    "MeetRay",
    "GoToQueen",
    "CompleteTasks",
};

}  // namespace Tessarin::Corvantine::Core::Data
