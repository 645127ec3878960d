#pragma once

namespace Tessarin::Corvantine::Core::Data {

class Layers {
public:
    static constexpr int CLICKABLE = 128;  // mask of layer 7, the tappable world objects
};

}  // namespace Tessarin::Corvantine::Core::Data
