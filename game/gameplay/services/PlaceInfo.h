#pragma once
// What a place's services ask of the place itself: the authored asset it stands for.
#include <memory>

namespace Tessarin::Corvantine::Core::Data::SO {
class Location;
}

namespace Tessarin::Corvantine::Gameplay::Services {

class PlaceInfo {
public:
    virtual const std::shared_ptr<const Core::Data::SO::Location>& LocationData() const = 0;

protected:
    ~PlaceInfo() = default;
};

}  // namespace Tessarin::Corvantine::Gameplay::Services
