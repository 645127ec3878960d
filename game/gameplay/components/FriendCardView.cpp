/*
 * Builds a friend card from a character asset and a relationship's level and points. Init keeps
 * the asset, derives the id, icon and shown name from it, then passes the name to the card face
 * and the numbers to the meter. The text helpers are static and touch no card state.
 */
#include "game/gameplay/components/FriendCardView.h"

#include <algorithm>
#include <cctype>

namespace Tessarin::Corvantine::Gameplay::Components {

namespace {
// The cast matters: passing a negative char to the cctype functions is undefined behaviour.
bool IsUpper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
bool IsLower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }
// Empty text counts as blank too, since all_of is true on an empty range.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

std::string FriendCardView::HumanizePascalCase(std::string_view input) {
    if (input.empty()) return {};
    std::string out(1, input[0]);
    for (size_t i = 1; i < input.size(); ++i) {
        const char c = input[i];
        const bool nextLower = i + 1 < input.size() && IsLower(input[i + 1]);
        // The second test splits a run of capitals before its last one: in "DJMaya" the J gets no
        // space, but the M has a lowercase letter after it, giving "DJ Maya".
        if (IsUpper(c) && (IsLower(input[i - 1]) || nextLower)) out += ' ';
        out += c;
    }
    return out;
}

std::string FriendCardView::CardName(std::string_view nickname, Core::Data::Actor actor) {
    if (!IsBlank(nickname)) return std::string(nickname);
    const auto index = static_cast<size_t>(actor);
    // An actor value outside the name table gives an empty name instead of reading past its end.
    return index < Core::Data::ActorNames.size() ? HumanizePascalCase(Core::Data::ActorNames[index]) : std::string();
}

std::string FriendCardView::Initials(std::string_view name) {
    std::string out;
    bool atWord = true;
    for (char c : name) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            atWord = true;
        } else if (atWord) {
            // Only the first two words count: "Maya de Ortiz" gives "MD".
            if (out.size() < 2) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            atWord = false;
        }
    }
    return out;
}

void FriendCardView::Init(std::shared_ptr<const Core::Data::SO::NPCharacter> npc, int level, int point) {
    npcData = std::move(npc);
    // Reads npcData from here on, because npc has been moved from. A null character gives an empty
    // id and icon and the name "-".
    npcId = npcData ? npcData->Id : std::string();
    iconName = npcData ? npcData->Icon : std::string();
    const std::string name = npcData ? CardName(npcData->Nickname, npcData->Actor) : std::string("-");
    ShowCardFace(npcName.Get(), npcIcon.Get(), npcIconLabel.Get(), iconName, name);
    if (UI::RelationshipMeterView* meter = relationshipMeter.Get()) meter->SetRelationship(level, point);
}

}  // namespace Tessarin::Corvantine::Gameplay::Components
