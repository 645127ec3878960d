#include "game/core/services/SaveNotice.h"

#include "engine/core/GameObject.h"

namespace Tessarin::Corvantine::Core::Services {

void SaveNotice::Awake() { Hide(); }

std::string SaveNotice::Text(const std::string& cause, bool refused) {
    if (refused)
        return "Progress is not being saved: your save file could not be read when the game started, so it is "
               "left as it is (" + cause + ")";
    return "Progress cannot be saved: " + cause;
}

void SaveNotice::Report(const std::string& cause, bool refused) {
    if (told) return;
    told = true;
    if (auto* l = label.Get()) l->text = Text(cause, refused);
    if (auto* p = panel.Get()) p->SetActive(true);
    if (hiding) StopRoutine(hiding);
    hiding = StartRoutine(HideLater());
}

void SaveNotice::Cleared() {
    told = false;
    if (hiding) StopRoutine(hiding);
    Hide();
}

bool SaveNotice::Showing() const {
    const auto* p = panel.Get();
    return p && p->activeSelf();
}

engine::Routine SaveNotice::HideLater() {
    co_await engine::RealSeconds(ShowSeconds);
    Hide();
}

void SaveNotice::Hide() {
    if (auto* p = panel.Get())
        if (p->activeSelf()) p->SetActive(false);
}

}  // namespace Tessarin::Corvantine::Core::Services
