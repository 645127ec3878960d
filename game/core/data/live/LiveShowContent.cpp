/*
 * Loads the live show's settings and refuses values the show could not run on. Small helpers read
 * a field and check it in one step, naming the offending key on failure. Timings start from the
 * defaults declared in the class, while the checked lists must be filled by the file.
 */
#include "game/core/data/live/LiveShowContent.h"

#include "game/core/data/so/AssetFields.h"

#include <string_view>

namespace Tessarin::Corvantine::Core {

using Data::SO::AssetFields;

namespace {

std::vector<std::string> NonEmptyTexts(const engine::JsonReader& r, std::string_view key) {
    auto texts = AssetFields::Texts(r, key);
    if (texts.empty()) r.Fail(key, "expected at least one entry");
    return texts;
}

// The four art lists are parallel, with one rank number indexing them all, so each needs exactly
// six entries.
std::vector<std::string> RankArt(const engine::JsonReader& r, std::string_view key) {
    auto texts = AssetFields::Texts(r, key);
    if (texts.size() != 6) r.Fail(key, "expected six entries, one per rank D, C, B, A, S, S+");
    return texts;
}

float PositiveSeconds(const engine::JsonReader& r, std::string_view key, float fallback) {
    const float v = AssetFields::Float(r, key, fallback);
    // Written as a negated test so that NaN fails too; v <= 0 would let it through.
    if (!(v > 0)) r.Fail(key, "expected seconds above 0");
    return v;
}

}  // namespace

LiveShowContent LiveShowContent::FromJson(const engine::JsonReader& r) {
    LiveShowContent c;
    c.GameTimeSec = AssetFields::Int(r, "GameTimeSec", c.GameTimeSec);
    if (c.GameTimeSec <= 0) r.Fail("GameTimeSec", "expected seconds above 0");
    c.SpawnTimeMinSec = PositiveSeconds(r, "SpawnTimeMinSec", c.SpawnTimeMinSec);
    c.SpawnTimeMaxSec = AssetFields::Float(r, "SpawnTimeMaxSec", c.SpawnTimeMaxSec);
    // The minimum is read first because it is the bound here. Equal values pass and give a fixed
    // interval. Setting only a minimum of 6 fails, since the default maximum is 5.
    if (c.SpawnTimeMaxSec < c.SpawnTimeMinSec) r.Fail("SpawnTimeMaxSec", "expected at least SpawnTimeMinSec");
    c.SpawnTimeMinSecComment = PositiveSeconds(r, "SpawnTimeMinSecComment", c.SpawnTimeMinSecComment);
    c.SpawnTimeMaxSecComment = AssetFields::Float(r, "SpawnTimeMaxSecComment", c.SpawnTimeMaxSecComment);
    if (c.SpawnTimeMaxSecComment < c.SpawnTimeMinSecComment)
        r.Fail("SpawnTimeMaxSecComment", "expected at least SpawnTimeMinSecComment");
    c.Usernames = NonEmptyTexts(r, "Usernames");
    c.IconProfiles = NonEmptyTexts(r, "IconProfiles");
    // These three lines fix which key feeds which mood index; swapping them would show comments of
    // the wrong mood.
    c.Comments[0] = NonEmptyTexts(r, "CommentPositives");
    c.Comments[1] = NonEmptyTexts(r, "CommentNeutrals");
    c.Comments[2] = NonEmptyTexts(r, "CommentNegatives");
    // Moves and characters may be empty, so they skip the non-empty check.
    c.RandomAnims = AssetFields::Texts(r, "RandomAnims");
    c.Characters = AssetFields::Texts(r, "Characters");
    c.RankSprites = RankArt(r, "RankSprites");
    c.TextRankSprites = RankArt(r, "TextRankSprites");
    c.ShineBaseSprites = RankArt(r, "ShineBaseSprites");
    c.ShineFrontSprites = RankArt(r, "ShineFrontSprites");
    return c;
}

}  // namespace Tessarin::Corvantine::Core
