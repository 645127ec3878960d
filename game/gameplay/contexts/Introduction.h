#pragma once
// The new-game scene "Intro": the player types a display name, then makes the character on the
// character-creation screen; each step raises the story step and is saved, and the game then
// goes on to the player's home. Camera 0 frames the name panel, camera i + 1 the tab i.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "game/core/data/so/wardrobe/ClothItem.h"
#include "game/core/data/so/wardrobe/GameColors.h"
#include "game/core/system/SceneContext.h"
#include "game/gameplay/services/CharacterChoices.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tessarin::Corvantine::Core::Services {
class PlayerDataManager;
}
namespace Tessarin::Corvantine::Gameplay::Services {
class CharacterUI;
class Human;
}  // namespace Tessarin::Corvantine::Gameplay::Services

namespace Tessarin::Corvantine::Gameplay::Contexts {

class Introduction : public Core::System::SceneContext, public Services::CharacterChoices {
public:
    using ItemPtr = std::shared_ptr<const Core::Data::SO::Wardrobe::ClothItem>;
    // Where a new player lives; until that scene exists the game goes on to the title.
    static constexpr const char* FallbackScene = "Game";

    // Authored.
    std::vector<engine::Ref<engine::render::Camera>> kameras;
    bool startIntro = true;
    engine::Ref<engine::ui::InputField> inputName;
    engine::Ref<engine::ui::Button> submitButton;
    engine::Ref<engine::GameObject> panelName;
    std::string apartmentScene = "HarlemApartment";
    int32_t characterNumMin = 3;
    int32_t characterNumMax = 12;
    engine::Ref<engine::ui::Text> validation;
    engine::Ref<Services::CharacterUI> characterUI;

    const std::shared_ptr<const Core::Data::SO::Wardrobe::GameColors>& Colors() const override { return colors; }
    void SetColors(std::shared_ptr<const Core::Data::SO::Wardrobe::GameColors> value) { colors = std::move(value); }
    const std::vector<ItemPtr>& Hairs() const override { return hairs; }
    const std::vector<ItemPtr>& Faces() const override { return faces; }
    const std::vector<ItemPtr>& Eyes() const override { return eyes; }
    void SetHairs(std::vector<ItemPtr> value) { hairs = std::move(value); }
    void SetFaces(std::vector<ItemPtr> value) { faces = std::move(value); }
    void SetEyes(std::vector<ItemPtr> value) { eyes = std::move(value); }
    int32_t HairColorNum() const override { return hairColorNum; }
    void SetHairColorNum(int32_t value) { hairColorNum = value; }

    // The name field's actions and the submit button.
    void OnValueChanged(const std::string& text);
    void OnEnter(const std::string& text);
    void SubmitName();
    // Called by the character screen.
    void SelectItem(const std::string& id) override;
    void SelectHairColor(engine::Color color) override;
    void ChangeTab(int tab) override;
    void SubmitChar() override;

    // The refusal of a name, or empty when it is accepted (the length of the trimmed name in
    // 16-bit units, between the two limits).
    std::string Validate(std::string_view text) const;
    static std::string_view Trim(std::string_view text);

protected:
    void DeclareNeeds(Core::System::SceneNeeds& needs) override;
    void StartContext() override;
    void OnAllServicesReady() override;

private:
    engine::Routine NameToCharacter();
    void ActivateCamera(int index);
    std::string HomeScene() const;

    std::shared_ptr<const Core::Data::SO::Wardrobe::GameColors> colors;
    std::vector<ItemPtr> hairs, faces, eyes;
    int32_t hairColorNum = 0;
    std::map<std::string, ItemPtr, std::less<>> items;
    engine::Ref<Services::Human> human;
    Core::Services::PlayerDataManager* pdm = nullptr;
    bool nameSubmitted = false;
    bool charSubmitted = false;
};

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
