/*
 * Fills a friend card from a character record and passes taps on it to the Clicked callback. Init
 * keeps the record and its id and icon name, works out a display name, then writes the label, the
 * portrait and the relationship meter. The portrait and background helpers are free functions that
 * take plain pointers and skip null ones.
 */
#include "game/gameplay/components/FriendCardView.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRegistry.h"

#include <algorithm>
#include <cctype>

namespace Tessarin::Corvantine::Gameplay::Components {

namespace {
bool IsUpper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
bool IsLower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }
bool IsBlank(std::string_view text) {
    // Empty text counts as blank too, since all_of holds for no characters.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

std::string FriendCardView::HumanizePascalCase(std::string_view input) {
    if (input.empty()) return {};
    std::string out(1, input[0]);
    for (size_t i = 1; i < input.size(); ++i) {
        const char c = input[i];
        const bool nextLower = i + 1 < input.size() && IsLower(input[i + 1]);
        // A capital opens a word after a small letter or before one: in "NPCName" the second N is
        // followed by "a", giving "NPC Name".
        if (IsUpper(c) && (IsLower(input[i - 1]) || nextLower)) out += ' ';
        out += c;
    }
    return out;
}

std::string FriendCardView::CardName(std::string_view nickname, Core::Data::Actor actor) {
    if (!IsBlank(nickname)) return std::string(nickname);
    // A negative value turns into a huge index, so the single bounds test below covers both ends.
    const auto index = static_cast<size_t>(actor);
    return index < Core::Data::ActorNames.size() ? HumanizePascalCase(Core::Data::ActorNames[index]) : std::string();
}

std::string FriendCardView::Initials(std::string_view name) {
    std::string out;
    bool atWord = true;
    for (char c : name) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            atWord = true;
        } else if (atWord) {
            // Later words are still walked but add nothing: "maya del ortiz" gives "MD".
            if (out.size() < 2) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            atWord = false;
        }
    }
    return out;
}

void ShowIcon(engine::ui::Image* icon, engine::ui::Text* initials, const std::string& iconName, std::string_view name) {
    const bool shown = !iconName.empty();
    const engine::render::Sprite* sprite = shown ? engine::render::SpriteRegistry::Find(iconName) : nullptr;
    if (icon) {
        icon->gameObject().SetActive(shown);
        icon->sprite = sprite;
        // Clears a placeholder tint so the picture shows in its own colours; without a sprite the
        // authored colour stays.
        if (sprite) icon->color = engine::Color::White();
    }
    // Initials stand in for a picture that is not drawn.
    if (initials) initials->text = shown && !sprite ? FriendCardView::Initials(name) : std::string();
}

void SwapBackground(engine::ui::Image* background, const std::optional<engine::Color>& look) {
    if (background && look) background->color = *look;
}

void FriendCardView::Init(std::shared_ptr<const Core::Data::SO::NPCharacter> npc, int level, int point) {
    npcData = std::move(npc);
    // Read from npcData, because npc has just been moved from.
    npcId = npcData ? npcData->Id : std::string();
    iconName = npcData ? npcData->Icon : std::string();
    const std::string name = npcData ? CardName(npcData->Nickname, npcData->Actor) : std::string("-");
    if (engine::ui::Text* label = npcName.Get()) label->text = name;
    ShowIcon(npcIcon.Get(), npcIconLabel.Get(), iconName, name);
    if (UI::RelationshipMeterView* meter = relationshipMeter.Get()) meter->SetRelationship(level, point);
}

void FriendCardView::SetSelected(bool isSelected) {
    SwapBackground(background.Get(), isSelected ? selectedBackground : deselectedBackground);
}

void FriendCardView::OnClick() {
    if (Clicked) Clicked(*this);
}

}  // namespace Tessarin::Corvantine::Gameplay::Components
