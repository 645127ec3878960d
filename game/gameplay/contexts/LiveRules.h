#pragma once
// The live show's arithmetic, apart from the scene so it can be checked case by case: the like
// target of a stage, the rank of a total, the followers of newly passed ranks, the five steps of
// the bonus climb and the bounds of the fake viewer count. 32-bit integers wrap as the rest of
// the progression does.
#include "game/core/data/VibeTags.h"
#include "game/core/data/live/StatStage.h"
#include "game/core/data/so/wardrobe/ClothesDB.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Tessarin::Scripts::Runtime::Gameplay::Contexts {

class LiveRules {
public:
    static constexpr int TopRank = 5;
    static constexpr int TutorialRank = 2;
    static constexpr int BonusSteps = 5;

    // An invited friend as the bonus sees them: their character's themes and their level.
    struct Friend {
        Tessarin::Corvantine::Core::Data::VibeTags Vibe;
        int32_t Level;
    };

    // min(stat, MaxStat) x the stage's weight, for Charm, Beauty and Talent; weights truncate.
    static int32_t StatPart(const Tessarin::Corvantine::Core::StatStage& stage, int32_t charm, int32_t beauty,
                            int32_t talent);
    // Percent of each stage theme, once per worn item carrying it; unknown ids add nothing.
    static float OutfitPercent(const Tessarin::Corvantine::Core::StatStage& stage, std::span<const std::string> outfit,
                               const Tessarin::Corvantine::Core::Data::SO::Wardrobe::ClothesDB& clothes);
    // One friend's percent for each stage theme they share.
    static float FriendsPercent(const Tessarin::Corvantine::Core::StatStage& stage, std::span<const Friend> friends);
    static float BonusForFriendLevel(int32_t level) { return static_cast<float>(level - 1) * 2.5f + 5.0f; }
    // target + (percent / 100 x target), the bonus truncated toward zero.
    static int32_t WithPercent(int32_t target, float percent);

    // The rank of a total: index of the first threshold above it, the top rank at or past the
    // last one. Entry r's threshold thus lifts rank r to r + 1; entry 5 changes nothing.
    static int CalculateRank(std::span<const Tessarin::Corvantine::Core::ContentDataLive> levels, int32_t totalLikes,
                             bool tutorial);
    static std::string_view RankLetter(int rank);
    // Followers of the ranks from oldRank + 1 to newRank; 0 when none is new.
    static int32_t RewardFor(std::span<const Tessarin::Corvantine::Core::ContentDataLive> levels, int oldRank,
                             int newRank);

    // The like count after each step of the climb from start to end; a step equal to the one
    // before is skipped. The first two never pass half the followers but move at least one.
    static std::array<int32_t, BonusSteps> ClimbSteps(int32_t start, int32_t end, int32_t followers);

    struct Bounds {
        int32_t Low, High;
    };
    // The viewer count's range for the followers and the bonus likes, Low <= High.
    static Bounds ViewerBounds(int32_t followers, int32_t bonusLike);
};

}  // namespace Tessarin::Scripts::Runtime::Gameplay::Contexts
