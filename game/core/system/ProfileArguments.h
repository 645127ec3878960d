#pragma once

namespace Tessarin::Corvantine::Core::System {

// Values handed to the profile scene by whoever opens it.
struct ProfileArguments {
    bool OpenStats = false;
};

}  // namespace Tessarin::Corvantine::Core::System
