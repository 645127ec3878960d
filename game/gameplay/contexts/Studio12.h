#pragma once
// The studio, with Deon and Lana. A talk counter per character, kept for the visit, decides the
// reaction at the end of a talk: the first talk gives the first-meeting points, the next one
// exhausts the character for the visit. A task offer wins over both. Lana's points rise in a
// popup of her own.
#include "game/gameplay/contexts/GeneralLocationState.h"
#include "game/gameplay/contexts/Location.h"

namespace Tessarin::Corvantine::Gameplay::Contexts {

class Studio12 : public Location {
public:
    // -1: no first or follow-up talk this visit; 0: the first talk runs, its points are due;
    // 1: the first talk's points were given, or a follow-up talk was started.
    static constexpr int32_t NoTalk = -1, FirstTalk = 0, Talked = 1;

    // Authored.
    engine::Ref<Components::NPCharacter> deon, lana;
    engine::Ref<engine::GameObject> friendshipLanaPoint;  // Lana's popup; a Text among its children

    GeneralLocationState State() const { return locationState; }
    int32_t DeonTalk() const { return deonTalk; }
    int32_t LanaTalk() const { return lanaTalk; }

    engine::Routine AnimateFriendshipLanaPoint(int32_t point);

protected:
    void StartContext() override;
    void OnAllServicesReady() override;
    void EndContext() override;
    void OnDialogStart(Services::DialogStart start) override;
    void OnDialogEnd(Services::DialogEnd end) override;
    void OnClickObject(Services::ObjectClick click) override;
    void SetupLocation() override;

private:
    void TapCharacter(Components::NPCharacter& character, int32_t& counter);
    void TalkReaction(const Services::DialogEnd& end);
    void GivePoints(Components::NPCharacter& character, bool firstTime);
    int32_t* CounterOf(const Components::NPCharacter* character);

    GeneralLocationState locationState = GeneralLocationState::Unvisited;
    int32_t deonTalk = NoTalk, lanaTalk = NoTalk;
};

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
