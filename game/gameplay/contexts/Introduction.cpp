/*
 * Takes the player from typing a name to a finished character and on to the next scene. Each edit
 * of the name is judged by Validate, whose answer also locks or frees the submit button.
 * SubmitName judges the text once more, stores it and starts NameToCharacter, which swaps the name
 * panel for the character screen between two fades. That screen calls back with the player's
 * choices, which are passed to the human, and finishes through SubmitChar.
 */
#include "game/gameplay/contexts/Introduction.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RichText.h"
#include "game/core/data/GameState.h"
#include "game/core/services/DBG.h"
#include "game/core/services/Fader.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/system/GameInstance.h"
#include "game/gameplay/services/CharacterUI.h"
#include "game/gameplay/services/Human.h"

#include <array>

namespace Tessarin::Corvantine::Gameplay::Contexts {

using Core::Data::GameState;
using Core::Services::DBG;
using Core::Services::PlayerDataManager;

namespace {
// White space as text trimming knows it: ASCII and the Unicode spaces, in UTF-8.
constexpr std::array<std::string_view, 18> Spaces{" ",
                                                  "\t",
                                                  "\n",
                                                  "\v",
                                                  "\f",
                                                  "\r",
                                                  "\xC2\xA0",
                                                  "\xE1\x9A\x80",
                                                  "\xE2\x80\x80",
                                                  "\xE2\x80\x81",
                                                  "\xE2\x80\x82",
                                                  "\xE2\x80\x83",
                                                  "\xE2\x80\x84",
                                                  "\xE2\x80\x85",
                                                  "\xE2\x80\x86",
                                                  "\xE2\x80\x87",
                                                  "\xE2\x80\x88",
                                                  "\xE3\x80\x80"};
// Both helpers below search this list together with the one above, so a space may stand in either.
constexpr std::array<std::string_view, 7> MoreSpaces{"\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9",
                                                     "\xE2\x80\xAF", "\xE2\x81\x9F", "\xC2\x85"};

// Gives the length in bytes of one space at the start, or 0 when there is none. Whole sequences
// are compared, so a cut never leaves part of a character behind.
size_t SpaceAtStart(std::string_view text) {
    for (auto set : {std::span<const std::string_view>(Spaces), std::span<const std::string_view>(MoreSpaces)})
        for (auto s : set)
            if (text.starts_with(s)) return s.size();
    return 0;
}
size_t SpaceAtEnd(std::string_view text) {
    for (auto set : {std::span<const std::string_view>(Spaces), std::span<const std::string_view>(MoreSpaces)})
        for (auto s : set)
            if (text.ends_with(s)) return s.size();
    return 0;
}
}  // namespace

// Returns a view into the caller's text, which must outlive it. Spaces inside stay: "  Ann Lee "
// gives "Ann Lee". Text made only of spaces is used up by the first loop and comes back empty.
std::string_view Introduction::Trim(std::string_view text) {
    while (size_t n = SpaceAtStart(text)) text.remove_prefix(n);
    while (size_t n = SpaceAtEnd(text)) text.remove_suffix(n);
    return text;
}

std::string Introduction::Validate(std::string_view text) const {
    const std::string_view name = Trim(text);
    // Counted in UTF-16 units, not bytes: "é" as one code point counts 1 though it takes two
    // bytes, and most emoji count 2 or more. With limits 3 and 12, " Al " trims to 2 and is
    // refused, while "Ann" passes.
    const auto length = static_cast<int64_t>(engine::render::RichText::Utf16Length(name));
    if (name.empty()) return "Name cannot be empty.";
    if (length < characterNumMin) return "Name must be at least " + std::to_string(characterNumMin) + " characters.";
    if (length > characterNumMax) return "Name must be at most " + std::to_string(characterNumMax) + " characters.";
    return {};
}

void Introduction::DeclareNeeds(Core::System::SceneNeeds& needs) { needs.App(pdm); }

void Introduction::StartContext() {
    engine::ui::TouchScreenKeyboard::hideInput = true;
    // All cameras stay off until OnAllServicesReady turns one on. That can happen inside the base
    // call at the end, so this must come before it.
    for (auto& cam : kameras)
        if (auto* c = cam.Get()) c->gameObject().SetActive(false);
    if (auto* field = inputName.Get()) {
        // Set without notice, the field does not run OnValueChanged, so the button is set here by
        // the same rule. The label is left empty, so no refusal shows before the player types.
        field->SetTextWithoutNotify(pdm->Data().DisplayName);
        if (auto* submit = submitButton.Get()) submit->interactable = Validate(field->text()).empty();
    }
    // Index by id for SelectItem. Null entries are skipped, and when two items share an id the
    // later one wins, in the order hairs, faces, eyes.
    items.clear();
    for (const auto* list : {&hairs, &faces, &eyes})
        for (const auto& item : *list)
            if (item) items[item->Id] = item;
    human = Get<Services::Human>();
    if (auto* label = validation.Get()) label->text.clear();
    // Last: the services may all be ready within this call, and the screen's first state is
    // set up on that.
    SceneContext::StartContext();
}

// With startIntro off the name step is left out and the scene opens on the camera of the first
// tab.
void Introduction::OnAllServicesReady() {
    SceneContext::OnAllServicesReady();
    if (startIntro) {
        ActivateCamera(0);
        if (auto* ui = characterUI.Get()) ui->gameObject().SetActive(false);
        if (auto* panel = panelName.Get()) panel->SetActive(true);
    } else {
        if (auto* panel = panelName.Get()) panel->SetActive(false);
        ActivateCamera(1);
    }
}

// Turns on the camera at index and turns off the others. An index outside the list leaves them all
// off.
void Introduction::ActivateCamera(int index) {
    for (size_t i = 0; i < kameras.size(); ++i)
        if (auto* c = kameras[i].Get()) c->gameObject().SetActive(static_cast<int>(i) == index);
}

void Introduction::OnValueChanged(const std::string& text) {
    // Judged on the name as it will be kept: trimmed.
    const std::string refusal = Validate(text);
    if (auto* label = validation.Get()) label->text = refusal;
    if (auto* submit = submitButton.Get()) submit->interactable = refusal.empty();
}

// Enter follows the button's state, so a name that the button refuses cannot be sent this way;
// without a button, Enter does nothing.
void Introduction::OnEnter(const std::string&) {
    const auto* submit = submitButton.Get();
    if (submit && submit->interactable) SubmitName();
}

// The flag is set only after the checks, so a refused name can be tried again. Once it is set,
// Enter followed by a click does not start the change of screen twice.
void Introduction::SubmitName() {
    if (nameSubmitted) return;
    const auto* field = inputName.Get();
    if (!field) return;
    // Copied into its own string, because Trim returns only a view into the field's text.
    const std::string name(Trim(field->text()));
    if (name.empty() || !Validate(name).empty()) return;
    nameSubmitted = true;
    pdm->Data().DisplayName = name;
    DBG::Log("name=" + name);
    // Name and step are both in place before SaveData, so they are saved together.
    pdm->SetGameState(GameState::ChangeApp);
    pdm->SaveData();
    StartRoutine(NameToCharacter());
}

// The swap happens after the first fade has ended, while the picture is covered. The fader is
// fetched again from its reference after the wait, as it may be gone by then; without one the swap
// happens at once.
engine::Routine Introduction::NameToCharacter() {
    engine::Ref<Core::Services::Fader> fader = App().Get<Core::Services::Fader>();
    if (auto* f = fader.Get()) co_await f->StartFade(false, 0.2f);
    if (auto* ui = characterUI.Get()) ui->StartCustomization();
    ActivateCamera(1);
    if (auto* panel = panelName.Get()) panel->SetActive(false);
    if (auto* f = fader.Get()) co_await f->StartFade(true, 0.2f);
}

// Serves both item ids and skin colours. Items are looked up first, so an id found there never
// reaches the colours; an id found in neither is ignored.
void Introduction::SelectItem(const std::string& id) {
    Services::Human* h = human.Get();
    if (!h) return;
    if (items.contains(id)) {
        h->SelectItem(id, false, false);
        return;
    }
    if (!colors) return;
    for (const auto& skin : colors->SkinColors) {
        if (skin.Color == id) {
            h->SetSkinByName(id);
            return;
        }
    }
}

void Introduction::SelectHairColor(engine::Color color) {
    if (Services::Human* h = human.Get()) h->ChangeHairColor(color);
}

void Introduction::ChangeTab(int tab) { ActivateCamera(tab + 1); }

// Looks the scene up before the change is started, so an unregistered home leads to the fallback
// and a logged warning.
std::string Introduction::HomeScene() const {
    if (engine().Scenes().IsRegistered(apartmentScene)) return apartmentScene;
    DBG::Warning("Introduction: scene '" + apartmentScene + "' is not available yet; going on to '" + FallbackScene +
                 "'");
    return FallbackScene;
}

// The flag comes first, so a double press starts one scene change. The step and the character's
// setup are dealt with before the routine that leaves the scene.
void Introduction::SubmitChar() {
    if (charSubmitted) return;
    charSubmitted = true;
    pdm->SetGameState(GameState::TeleportHarlem);
    if (Services::Human* h = human.Get()) h->SaveSetup();
    StartRoutine(ChangeScene(HomeScene(), false, 0.2f));
}

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
