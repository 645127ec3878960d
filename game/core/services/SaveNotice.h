#pragma once
// The one on-screen word that progress is not reaching the disk. The player data service reports
// every failed save here; the notice shows once, with the cause, and stays quiet for the failures
// that follow until a save succeeds again (then a new failure is told again).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace Tessarin::Corvantine::Core::Services {

class SaveNotice : public engine::Component {
public:
    static constexpr float ShowSeconds = 8;  // unscaled: long enough to read the cause

    // Authored.
    engine::Ref<engine::GameObject> panel;  // hidden while there is nothing to tell
    engine::Ref<engine::ui::Text> label;

    // A save failed with `cause`; `refused` when saving is off for the run (the save file could
    // not be read at start) rather than this one write failing.
    void Report(const std::string& cause, bool refused);
    // A save reached the disk: the notice goes, and the next failure is told again.
    void Cleared();
    bool Showing() const;

    static std::string Text(const std::string& cause, bool refused);

protected:
    void Awake() override;

private:
    engine::Routine HideLater();
    void Hide();

    bool told = false;
    engine::RoutineHandle hiding;
};

}  // namespace Tessarin::Corvantine::Core::Services
