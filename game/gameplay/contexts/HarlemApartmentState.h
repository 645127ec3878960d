#pragma once
#include <cstdint>

namespace Tessarin::Corvantine::Gameplay::Contexts {

// The home's tutorial, saved as the place state of the apartment. Monologue and CheckPhone live
// only in the scene; the others are written to the record. AfterLive is on file while the
// level-up popup's cash is unpaid: ProfileTutorial on file marks it paid.
enum class HarlemApartmentState : int32_t {
    Initial = 0,
    Monologue = 1,
    CheckPhone = 2,
    Ready = 3,
    MayaTalk = 4,
    AfterLive = 5,
    ProfileTutorial = 6,
    Completed = 7,
};

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
