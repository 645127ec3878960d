#pragma once
// The information panel of a place: an "i" button that pops a card with the place's name and
// its four stat effects, a "?" that shows what they mean, an "x" that closes it. The home wires
// it to its own context; any other place lists it as its `Apartment` service.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace Tessarin::Corvantine::Gameplay::Services {
class Apartment;
}

namespace Tessarin::Corvantine::Scenes {

struct PlaceKit;

struct InfoPanelParts {
    engine::ui::Button& open;
    engine::ui::Button& close;
    engine::ui::Button& more;
    engine::GameObject& panel;
    engine::GameObject& desc;
    engine::ui::Text& title;
    engine::ui::Text& followers;
    engine::ui::Text& charm;
    engine::ui::Text& beauty;
    engine::ui::Text& talent;
};

// Built under `top` (the strip along the screen's top edge); `description` explains the effects.
InfoPanelParts BuildInfoPanel(engine::GameObject& top, const std::string& description);

// Hands the panel to what shows it (the home's context, or a place's `Apartment` service): its
// fields and its three buttons' actions.
template <class Owner>
void WireInfoPanel(const InfoPanelParts& parts, Owner& owner) {
    owner.infoButton = &parts.open.gameObject();
    owner.infoPanel = &parts.panel;
    owner.descPanel = &parts.desc;
    owner.labelTitle = &parts.title;
    owner.labelFollowers = &parts.followers;
    owner.labelCharm = &parts.charm;
    owner.labelBeauty = &parts.beauty;
    owner.labelTalent = &parts.talent;
    engine::Ref<Owner> self(&owner);
    parts.open.AddListener([self] {
        if (auto* o = self.Get()) o->SetPanelInfo(true);
    });
    parts.close.AddListener([self] {
        if (auto* o = self.Get()) o->SetPanelInfo(false);
    });
    parts.more.AddListener([self] {
        if (auto* o = self.Get()) o->ToggleDescInfo();
    });
}

// The panel on the place's top strip with its `Apartment` service, added to the place's services.
Gameplay::Services::Apartment& AddApartment(PlaceKit& kit, const std::string& description);

}  // namespace Tessarin::Corvantine::Scenes
