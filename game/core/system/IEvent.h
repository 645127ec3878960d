#pragma once

namespace Tessarin::Corvantine::Core::System {

// Marker of every event that travels on a context's bus.
struct IEvent {};

}  // namespace Tessarin::Corvantine::Core::System
