#pragma once

namespace Tessarin::Corvantine::Core::Data {

class Constants {
public:
    static constexpr int EMPTY = -1;  // the shared integer for "no value"
};

}  // namespace Tessarin::Corvantine::Core::Data
