/*
 * Report fills the label, shows the panel and starts a timer that hides it; Cleared ends both
 * early. The told flag outlives the timed hide, so further failures stay quiet until Cleared
 * resets it.
 */
#include "game/core/services/SaveNotice.h"

#include "engine/core/GameObject.h"
#include "engine/render/RichText.h"

namespace Tessarin::Corvantine::Core::Services {

void SaveNotice::Awake() { Hide(); }

std::string SaveNotice::Text(const std::string& cause, bool refused) {
    if (refused)
        return "Progress is not being saved: your save file could not be read when the game started, so it is "
               "left as it is (" +
               cause + ")";
    return "Progress cannot be saved: " + cause;
}

void SaveNotice::Report(const std::string& cause, bool refused) {
    if (told) return;
    told = true;
    // Shown as written: a path may hold what reads as a tag.
    if (auto* l = label.Get()) l->text = engine::render::RichText::Escape(Text(cause, refused));
    if (auto* p = panel.Get()) p->SetActive(true);
    hiding = StartRoutine(HideLater());
}

void SaveNotice::Cleared() {
    if (!told) return;  // the usual case: every save that succeeds passes here
    told = false;
    // A timer left running would cut the next notice short: with failures at 0 s and 4 s and a
    // success at 3 s, the second would vanish at 8 s, after 4 s instead of 8.
    StopRoutine(hiding);
    hiding = {};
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
