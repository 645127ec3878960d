#pragma once
// What the live show is filled with besides its stages: timings, the fake audience (names,
// pictures, comments by mood), the avatar's moves on a hit and the characters a friend record
// can name on the invite list.
#include "engine/core/Json.h"

#include <array>
#include <string>
#include <vector>

namespace Tessarin::Corvantine::Core {

class LiveShowContent {
public:
    static constexpr const char* Path = "live/LiveShow";

    int32_t GameTimeSec = 120;  // show length outside the tutorial
    float SpawnTimeMinSec = 2, SpawnTimeMaxSec = 5;
    float SpawnTimeMinSecComment = 2, SpawnTimeMaxSecComment = 5;
    std::vector<std::string> Usernames;
    std::vector<std::string> IconProfiles;
    // Indexed by mood: 0 positive, 1 neutral, 2 negative.
    std::array<std::vector<std::string>, 3> Comments;
    std::vector<std::string> RandomAnims;
    std::vector<std::string> Characters;  // character Ids, in invite-list order
    // Rank art by rank 0 to 5 (badge, lettering, glow behind the badge for the top ranks).
    std::vector<std::string> RankSprites, TextRankSprites, ShineBaseSprites, ShineFrontSprites;

    // Rejects what the show would index blindly: times of 0 or less, a maximum below its
    // minimum, an empty name, picture or comment list, rank art without six entries.
    static LiveShowContent FromJson(const engine::JsonReader& r);
};

}  // namespace Tessarin::Corvantine::Core
