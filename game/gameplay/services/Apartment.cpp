/*
 * Fills a place's information panel once, when the service starts, and then only opens and closes
 * it. StartService launches SetupApartment, which a frame later reads the place asset from the
 * context, fills the labels, closes both panels and reports ready. The static helpers keep no
 * state and work on the widgets passed in, so another owner of such a panel can use them without
 * this service.
 */
#include "game/gameplay/services/Apartment.h"

#include "engine/tween/Shortcuts.h"
#include "game/core/data/Attribute.h"
#include "game/core/data/so/Location.h"
#include "game/core/services/DBG.h"
#include "game/core/system/BaseContext.h"
#include "game/core/utilities/NumberUtils.h"
#include "game/gameplay/services/PlaceInfo.h"

#include <utility>

namespace Tessarin::Corvantine::Gameplay::Services {

using Core::Data::Attribute;
namespace tw = engine::tween;

namespace {
constexpr engine::Color Negative{1, 0, 0, 1};
constexpr engine::Color Positive{0, 1, 0, 1};
// Dark grey: 0x3A is 58, and 58 / 255 is about 0.23 on each channel.
constexpr engine::Color Zero{0x3A / 255.0f, 0x3A / 255.0f, 0x3A / 255.0f, 1};
}  // namespace

void Apartment::SetLabelValue(engine::ui::Text& label, int32_t value) {
    const std::string text = Core::Utilities::NumberUtils::FormatNumber(value, 4);
    if (value < 0) {
        label.text = text;
        label.color = Negative;
        return;
    }
    label.text = "+" + text;
    label.color = value > 0 ? Positive : Zero;
}

void Apartment::FillLabels(const Core::Data::SO::Location& place, engine::ui::Text* title, engine::ui::Text* followers,
                           engine::ui::Text* charm, engine::ui::Text* beauty, engine::ui::Text* talent) {
    if (title) title->text = place.DisplayName;
    // Each label is paired with the stat it shows, and null labels are skipped, so a panel may
    // leave some out. A new effect needs a row here and a label parameter.
    const std::pair<engine::ui::Text*, Attribute> effects[] = {{followers, Attribute::Followers},
                                                               {charm, Attribute::Charm},
                                                               {beauty, Attribute::Beauty},
                                                               {talent, Attribute::Talent}};
    for (const auto& [label, type] : effects)
        if (label) SetLabelValue(*label, place.GetStatByType(type));
}

void Apartment::ShowPanel(engine::GameObject* panel, engine::GameObject* button, bool show) {
    if (panel) {
        panel->SetActive(show);
        if (show) {
            // Starts flat so that the tween has something to grow from: x and y go from 0 to 1 in
            // 0.2 seconds, with OutBack overshooting slightly before it settles. Hiding has no
            // tween and takes effect at once.
            panel->transform().SetLocalScale({0, 0, 1});
            tw::Scale(*panel, 1.0f, 0.2f).SetEase(tw::Ease::OutBack);
        }
    }
    if (button) button->SetActive(!show);
}

void Apartment::ToggleShown(engine::GameObject* part) {
    if (part) part->SetActive(!part->activeSelf());
}

void Apartment::SetPanelInfo(bool show) { ShowPanel(infoPanel.Get(), infoButton.Get(), show); }

void Apartment::ToggleDescInfo() { ToggleShown(descPanel.Get()); }

void Apartment::StartService(Core::System::BaseContext& ctx) {
    BaseService::StartService(ctx);
    // The service is not ready when this returns; SetReady comes at the end of the routine.
    StartRoutine(SetupApartment());
}

engine::Routine Apartment::SetupApartment() {
    co_await engine::NextFrame();
    auto* place = dynamic_cast<PlaceInfo*>(Context());
    if (place && place->LocationData()) {
        FillLabels(*place->LocationData(), labelTitle.Get(), labelFollowers.Get(), labelCharm.Get(), labelBeauty.Get(),
                   labelTalent.Get());
    } else {
        Core::Services::DBG::Error("Apartment: its context is not a place with a place asset; the panel stays empty");
    }
    // Runs whether or not a place was found, so both panels start closed and the info button
    // starts visible.
    if (auto* d = descPanel.Get()) d->SetActive(false);
    SetPanelInfo(false);
    SetReady();
}

}  // namespace Tessarin::Corvantine::Gameplay::Services
