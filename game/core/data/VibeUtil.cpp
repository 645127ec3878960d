/*
 * Splits a combined theme value by testing it against each named member: 5 gives Acting and Edgy,
 * None gives an empty list.
 */
#include "game/core/data/VibeUtil.h"

namespace Tessarin::Corvantine::Core::Data {

std::vector<VibeTags> VibeUtil::GetSetFlags(VibeTags flags) {
    std::vector<VibeTags> out;
    for (const auto& member : VibeTagNames)
        if (HasAll(flags, member.Tag)) out.push_back(member.Tag);
    return out;
}

}  // namespace Tessarin::Corvantine::Core::Data
