#pragma once
// What a speech box's helpers ask of the dialogue player: whether the line on show is all out
// with no choices waiting, so a tap goes on.
namespace Tessarin::Corvantine::Gameplay::Components {

class LineProgress {
public:
    virtual bool WaitsForTap() const = 0;

protected:
    ~LineProgress() = default;
};

}  // namespace Tessarin::Corvantine::Gameplay::Components
