#pragma once
// A place with one friendly character (the rooftop gym, the street market). The first entry
// marks it visited. The first talk gives the first-meeting points, the follow-up exhausts the
// character for the visit, leaving after the first talk makes a friend of the character, and
// daily talks give one point claim a day. A talk that ends on a task offer always opens the offer
// (after the friendship reaction), so the chain tasks can be taken from a daily talk.
#include "game/core/data/GameState.h"
#include "game/gameplay/contexts/GeneralLocationState.h"
#include "game/gameplay/contexts/Location.h"

#include <string>

namespace Tessarin::Corvantine::Gameplay::Contexts {

class OneCharacterPlace : public Location {
public:
    // Authored.
    engine::Ref<Components::NPCharacter> character;
    std::string characterTap;  // the character's ClickTarget identifier

    GeneralLocationState State() const { return locationState; }

protected:
    // Whether the banner shows the step's message as soon as the place is ready.
    virtual bool ShowsBannerAt(Core::Data::GameState step) const = 0;

    void StartContext() override;
    void OnAllServicesReady() override;
    void EndContext() override;
    void OnDialogStart(Services::DialogStart start) override;
    void OnDialogEnd(Services::DialogEnd end) override;
    void OnClickObject(Services::ObjectClick click) override;
    void SetupLocation() override;
    // The place's one character, also after a talk started without a walk-up.
    Components::NPCharacter* NotMetSpeaker() const override { return character.Get(); }

private:
    GeneralLocationState locationState = GeneralLocationState::Unvisited;
};

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
