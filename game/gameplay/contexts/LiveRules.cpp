/*
 * Does the arithmetic of the show from its arguments alone, keeping no state between calls. The
 * stat part and the summed percentages make the like target, which is then split into steps for
 * the climb. The final total becomes a rank, and the rank a follower reward.
 */
#include "game/gameplay/contexts/LiveRules.h"

#include "game/core/utilities/Int32Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tessarin::Scripts::Runtime::Gameplay::Contexts {

namespace Core = Tessarin::Corvantine::Core;
using Core::Data::HasAll;
using Core::Data::VibeTags;
using Core::Utilities::Int32Math;

namespace {

// Toward zero, ends of the range where the float lies beyond it.
int32_t Truncate(float v) {
    // Converting NaN or a float out of range to an integer is undefined in C++, so those cases are
    // answered first.
    if (std::isnan(v)) return 0;
    if (v >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

}  // namespace

int32_t LiveRules::StatPart(const Core::StatStage& stage, int32_t charm, int32_t beauty, int32_t talent) {
    const int32_t stats[3] = {charm, beauty, talent};
    int32_t sum = 0;
    for (size_t i = 0; i < 3 && i < stage.AttributeStats.size(); ++i) {
        // The multiplier loses its fraction before use, so 2.9 counts as 2. A stat of 150 under a
        // cap of 100 then adds 200.
        const int32_t weight = Truncate(stage.AttributeStats[i].StatMultiplier);
        sum = Int32Math::Add(sum, Int32Math::Mul(std::min(stats[i], stage.MaxStat), weight));
    }
    return sum;
}

// Bonuses add up per tag and item: two matching pieces on a 5 percent tag give 10.
float LiveRules::OutfitPercent(const Core::StatStage& stage, std::span<const std::string> outfit,
                               const Core::Data::SO::Wardrobe::ClothesDB& clothes) {
    float percent = 0;
    for (const auto& entry : stage.TagsStages) {
        if (entry.Tag == VibeTags::None) continue;
        for (const auto& id : outfit)
            if (const auto* item = clothes.GetById(id); item && HasAll(item->Tags, entry.Tag))
                percent += entry.PersentagesBonus;
    }
    return percent;
}

float LiveRules::FriendsPercent(const Core::StatStage& stage, std::span<const Friend> friends) {
    float sum = 0;
    for (const auto& entry : stage.TagsStages) {
        if (entry.Tag == VibeTags::None) continue;
        for (const auto& f : friends)
            if (HasAll(f.Vibe, entry.Tag)) sum += BonusForFriendLevel(f.Level);
    }
    return sum;
}

int32_t LiveRules::WithPercent(int32_t target, float percent) {
    return Int32Math::Add(target, Truncate(percent / 100.0f * static_cast<float>(target)));
}

// Expects targets in rising order; the rank is the index of the first one not reached. With 100,
// 200 and 300, a total of 150 gives rank 1, and 300 gives TopRank.
int LiveRules::CalculateRank(std::span<const Core::ContentDataLive> levels, int32_t totalLikes, bool tutorial) {
    if (tutorial) return TutorialRank;
    if (levels.empty()) return 0;
    if (totalLikes >= levels.back().TargetLike) return TopRank;
    for (size_t r = 0; r < levels.size(); ++r)
        if (levels[r].TargetLike > totalLikes) return std::min(static_cast<int>(r), TopRank);
    return TopRank;
}

std::string_view LiveRules::RankLetter(int rank) {
    static constexpr std::string_view letters[] = {"D", "C", "B", "A", "S", "S+"};
    return rank >= 0 && rank <= TopRank ? letters[rank] : "N/A";
}

int32_t LiveRules::RewardFor(std::span<const Core::ContentDataLive> levels, int oldRank, int newRank) {
    int32_t sum = 0;
    // Starts above the old rank, so each rank pays once: going from 1 to 3 pays entries 2 and 3.
    for (int k = std::max(oldRank + 1, 0); k <= newRank && k < static_cast<int>(levels.size()); ++k)
        sum = Int32Math::Add(sum, levels[static_cast<size_t>(k)].RewardFollowers);
    return sum;
}

// The first two steps are held near half the followers. From 0 with increment 100 and 120
// followers they are 60 and 60, then 160, 260 and so on; the last is end itself, which absorbs the
// division's remainder.
std::array<int32_t, LiveRules::BonusSteps> LiveRules::ClimbSteps(int32_t start, int32_t end, int32_t followers) {
    const int32_t increment = Int32Math::Sub(end, start) / BonusSteps;
    const int32_t half = followers / 2;
    std::array<int32_t, BonusSteps> steps{};
    int32_t prev = start;
    for (int k = 0; k < BonusSteps; ++k) {
        int32_t next = k == BonusSteps - 1 ? end : Int32Math::Add(prev, increment);
        if (k < 2) {
            if (next < Int32Math::Add(prev, 1)) next = Int32Math::Add(prev, 1);
            else if (next > half) next = half;
        }
        steps[static_cast<size_t>(k)] = next;
        prev = next;
    }
    return steps;
}

LiveRules::Bounds LiveRules::ViewerBounds(int32_t followers, int32_t bonusLike) {
    const float b = static_cast<float>(bonusLike);
    Bounds bounds{};
    if (followers <= 99) {
        bounds.Low = std::min(followers, Int32Math::RoundHalfEven(0.4f * b));
        bounds.High = std::min(Int32Math::RoundHalfEven(0.5f * b), 50);
    } else {
        bounds.Low = Int32Math::RoundHalfEven(0.4f * b);
        bounds.High = Int32Math::RoundHalfEven(0.6f * b);
    }
    // With 90 followers and 200 bonus likes, low is 80 but high is capped at 50, so they trade
    // places.
    if (bounds.Low > bounds.High) std::swap(bounds.Low, bounds.High);
    return bounds;
}

}  // namespace Tessarin::Scripts::Runtime::Gameplay::Contexts
