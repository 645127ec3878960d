#pragma once
#include "game/core/data/VibeTags.h"

#include <vector>

namespace Tessarin::Corvantine::Core::Data {

class VibeUtil {
public:
    // The members set in `flags`, one by one, in ascending order; bits of no member are dropped.
    static std::vector<VibeTags> GetSetFlags(VibeTags flags);
};

}  // namespace Tessarin::Corvantine::Core::Data
