/*
 * Drives a booted game into the "Intro" scene and gives tests short ways to read and operate it.
 * BootAndOpenIntro has to come first, since most lookups dereference what they find by object
 * name. From there, EnterName types a name, submits it with Enter and waits for the character
 * screen. Input goes through the engine's own taps and key events, with frames run afterwards so
 * the scene can react.
 */
#pragma once
// The new-game scene "Intro" opened over a booted game, with the character screen's pieces at
// hand.
#include "engine/render/Camera.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "game/gameplay/contexts/Introduction.h"
#include "game/gameplay/services/CharacterUI.h"
#include "game/gameplay/services/Human.h"
#include "tests/game/scenes/GameRun.h"
#include "tests/support/Screenshots.h"

#include <gtest/gtest.h>

namespace newgame_support {

using Tessarin::Corvantine::Gameplay::Contexts::Introduction;
using Tessarin::Corvantine::Gameplay::Services::CharacterUI;
using Tessarin::Corvantine::Gameplay::Services::Human;

struct NewGameFixture : ::testing::Test {
    // GoogleTest builds a new fixture object for each test, so no engine is shared between tests.
    testing_support::TestEngine eng{testing_support::DrawingOptions()};

    // A failed ASSERT returns from this helper only; the calling test carries on unless it checks
    // for the failure.
    void BootAndOpenIntro() {
        ASSERT_TRUE(game_run::BootTo(eng));
        game_run::HideDebugStats(eng);
        eng->Scenes().LoadAsync("Intro");
        // Loading is asynchronous, so the condition must cope with Intro() still being null.
        ASSERT_TRUE(eng.Until([&] {
            return Intro() && Intro()->SceneState() == Tessarin::Corvantine::Core::System::SceneState::Active;
        }));
        eng.Seconds(0.4f);
    }
    Introduction* Intro() {
        auto* o = eng.Find("Introduction");
        return o ? o->GetComponent<Introduction>() : nullptr;
    }
    // Unlike Intro(), this and the lookups below have no null check, so the named object must
    // already exist.
    CharacterUI& Screen() { return *eng.Find("CharacterUI")->GetComponent<CharacterUI>(); }
    Human& Avatar() { return *eng.Find("Avatar")->GetComponent<Human>(); }
    engine::ui::InputField& Field() { return *eng.Find("NameField")->GetComponent<engine::ui::InputField>(); }
    std::string Label(const std::string& name) { return eng.Find(name)->GetComponent<engine::ui::Text>()->text; }
    bool Shown(const std::string& name) { return eng.Find(name)->activeInHierarchy(); }
    bool Interactable(const std::string& name) {
        return eng.Find(name)->GetComponent<engine::ui::Button>()->interactable;
    }
    std::string ActiveCamera() {
        auto* cam = engine::render::Camera::Main(*eng);
        return cam ? cam->gameObject().name() : "";
    }
    // Focuses the field and types, as the window's keyboard would.
    void Type(const std::string& text) {
        if (!Field().IsFocused()) {
            ASSERT_TRUE(eng.TapObject("NameField"));
        }
        eng->Input().TypeText(text);
        eng.Frames(1);
    }
    void ClearField() {
        if (!Field().IsFocused()) {
            ASSERT_TRUE(eng.TapObject("NameField"));
        }
        // The cap of 64 stops the loop if backspace has no effect, and the assertion after it then
        // reports the leftover text.
        for (int i = 0; i < 64 && !Field().text().empty(); ++i) {
            eng->Input().PressBackspace();
            eng.Frames(1);
        }
        ASSERT_TRUE(Field().text().empty());
    }
    // Through the name panel to the character screen.
    void EnterName(const std::string& name) {
        Type(name);
        eng->Input().PressEnter();
        eng.Frames(1);
        // A refused name never brings up StartPanel, so the wait fails here.
        ASSERT_TRUE(eng.Until([&] { return Shown("StartPanel"); }, 120));
        eng.Seconds(0.5f);
    }
};

}  // namespace newgame_support
