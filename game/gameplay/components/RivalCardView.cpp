/*
 * Fills the card from a rival's record; a null record gives an empty id and a dash for the name,
 * so an earlier rival's data does not linger on the card.
 */
#include "game/gameplay/components/RivalCardView.h"

#include "game/gameplay/components/FriendCardView.h"

namespace Tessarin::Corvantine::Gameplay::Components {

void RivalCardView::Init(std::shared_ptr<const Core::Data::SO::Rival> rival) {
    rivalData = std::move(rival);
    rivalId = rivalData ? rivalData->Id : std::string();
    const std::string name =
        rivalData ? FriendCardView::CardName(rivalData->Nickname, rivalData->Actor) : std::string("-");
    ShowCardFace(rivalName.Get(), rivalIcon.Get(), rivalIconLabel.Get(), rivalData ? rivalData->Icon : std::string(),
                 name);
}

}  // namespace Tessarin::Corvantine::Gameplay::Components
