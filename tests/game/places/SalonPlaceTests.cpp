// The salon place: the first visit's pan from the mirror, the mirror into the hair salon, Maya's
// talk after a new hair, and what later visits show.
#include "engine/ui/UILayout.h"
#include "game/gameplay/components/NPCharacter.h"
#include "game/gameplay/contexts/BlossomSalon.h"
#include "game/gameplay/contexts/Salon.h"
#include "game/gameplay/services/CameraController.h"
#include "game/gameplay/services/NotificationController.h"
#include "game/gameplay/services/PointerHandler.h"
#include "tests/game/places/ShopPlacesFixture.h"

namespace shop_places {
namespace {

using TC::Gameplay::Contexts::BlossomSalon;
using TC::Gameplay::Contexts::BlossomSalonState;
using TC::Gameplay::Services::DialogueController;

// Plays the salon place inside a whole booted game: a test opens it at a chosen story step and
// place state, acts out part of a visit, then compares the live place with what it expects, in one
// case also with the saved record. The helpers look objects up through the running engine, so they
// need a successful open first and follow along after a restart.
class SalonPlace : public ShopPlacesFixture {
protected:
    BlossomSalon* OpenAt(GameState step, BlossomSalonState state) {
        return Open<BlossomSalon>("BlossomSalon", [&](PlayerDataManager& p) {
            p.SetGameState(step);
            p.SetLocationState("BlossomSalon", static_cast<int32_t>(state));
        });
    }
    // Looked up on each call and dereferenced unchecked, so assert that the open succeeded before
    // using it. A reference kept across Restart would dangle, since that destroys the engine.
    BlossomSalon& Place() { return *Here<BlossomSalon>(); }
    DialogueController& Dialogue() { return *Place().Get<DialogueController>(); }
    bool Shown(const std::string& name) {
        auto* o = Place().gameObject().scene().Find(name);
        return o && o->activeInHierarchy();
    }
    // Reads the record back from the data folder instead of asking the live player, so it shows
    // what a later run would load; -1 means the place has no entry.
    int32_t SavedState() {
        for (const auto& s : Saved().LocationStates)
            if (s.Id == "BlossomSalon") return s.State;
        return -1;
    }
    // Through the mirror into the hair salon, then back out with `buy` done inside.
    void VisitHairSalon(const std::function<void()>& buy) {
        // Over to the mirror and a tap on it.
        auto& cam = *Place().Kamera();
        cam.transform().SetPosition({7.6f, 0, cam.transform().Position().z});
        // The position was set directly, past the camera's own limits check, so it is clamped
        // before the mirror's screen point is worked out; otherwise the tap would be aimed from a
        // view the player cannot have.
        Place().Get<TC::Gameplay::Services::CameraController>()->ClampToBounds();
        eng->Frames(2);
        auto* mirror = Place().gameObject().scene().Find("Mirror");
        // A failed ASSERT leaves only this helper, and the calling test carries on with its next
        // line.
        ASSERT_NE(mirror, nullptr);
        eng->TapScreen(cam.WorldToScreen(mirror->transform().Position()));
        ASSERT_TRUE(eng->Until([&] { return Here<TC::Gameplay::Contexts::Salon>() != nullptr; }));
        eng->Seconds(0.6f);
        // Runs while the hair salon is still open, so the place below meets the changed record
        // only on the way back. An empty function means a visit without a purchase.
        if (buy) buy();
        auto* salon = Here<TC::Gameplay::Contexts::Salon>();
        salon->StartRoutine(salon->ExitScene(0.2f));
        ASSERT_TRUE(eng->Until([&] { return Here<TC::Gameplay::Contexts::Salon>() == nullptr; }));
        eng->Seconds(0.6f);
    }
};

// The mirror lies past the right edge and nothing showed the room goes on: the edge arrow points
// to it while the hint asks for it and hides with the mirror in view.
TEST_F(SalonPlace, TheEdgeArrowLeadsToTheMirrorWhileTheHintAsksForIt) {
    ASSERT_TRUE(OpenAt(GameState::VisitSalon, BlossomSalonState::BeforeHair));
    eng->Seconds(0.5f);
    auto& pointer = *Place().Get<TC::Gameplay::Services::PointerHandler>();
    EXPECT_TRUE(pointer.Shown());
    ASSERT_TRUE(Shown("EdgePointer"));
    engine::Vec2 arrow;
    ASSERT_TRUE(engine::ui::UILayout::ScreenCenter(*Place().gameObject().scene().Find("EdgePointer"), arrow));
    auto& cam = *Place().Kamera();
    EXPECT_GT(arrow.x, cam.ScreenSize().x / 2);  // on the right, where the mirror is
    cam.transform().SetPosition({7.6f, 0, cam.transform().Position().z});
    Place().Get<TC::Gameplay::Services::CameraController>()->ClampToBounds();
    eng->Frames(2);
    EXPECT_FALSE(Shown("EdgePointer"));  // the mirror is in view
}

TEST_F(SalonPlace, TheFirstVisitPansFromTheMirrorThenAsksForATapOnIt) {
    ASSERT_TRUE(OpenAt(GameState::VisitSalon, BlossomSalonState::Initial));
    auto& cam = *Place().Kamera();
    // Open has already let 0.4 seconds pass, so this holds only while the pan is still near its
    // start.
    EXPECT_GT(cam.transform().Position().x, 1.0f);  // at the mirror, clamped to the room
    EXPECT_FALSE(Shown("HudBack"));
    EXPECT_EQ(Place().SceneState(), SceneState::Inactive);
    EXPECT_FALSE(Shown("Maya"));
    eng->Seconds(4.2f);
    EXPECT_NEAR(cam.transform().Position().x, 0, 0.01f);
    EXPECT_EQ(Place().LocationState(), BlossomSalonState::BeforeHair);
    EXPECT_TRUE(Shown("HudBack"));
    EXPECT_EQ(Place().SceneState(), SceneState::Active);
    auto* banner = Place().Get<TC::Gameplay::Services::NotificationController>();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->content->text, BlossomSalon::DialogHairChange);
}

TEST_F(SalonPlace, ANewHairBringsMayaInAndHerTalkCompletesThePlace) {
    ASSERT_TRUE(OpenAt(GameState::VisitSalon, BlossomSalonState::BeforeHair));
    // Going in and out alone must not move the place on; only the changed story step in the second
    // visit may.
    VisitHairSalon({});  // looked, bought nothing
    EXPECT_EQ(Place().LocationState(), BlossomSalonState::BeforeHair);
    EXPECT_FALSE(Shown("Maya"));

    VisitHairSalon([&] { Player().SetGameState(GameState::GoLive); });
    EXPECT_TRUE(Shown("Maya"));
    EXPECT_EQ(Place().LocationState(), BlossomSalonState::HairDone);
    ASSERT_TRUE(Dialogue().currentDialogue && Dialogue().currentDialogue->Id == "salon_maya");
    ASSERT_TRUE(PlayDialogue(Dialogue()));
    EXPECT_EQ(Place().LocationState(), BlossomSalonState::Ready);
    EXPECT_EQ(SavedState(), static_cast<int32_t>(BlossomSalonState::Ready));
    EXPECT_EQ(Place().SceneState(), SceneState::Active);

    // Later visits show neither Maya nor the hint.
    Restart();
    // No prepare function here: the state has to come from the record the first run saved, or the
    // check would prove nothing about saving.
    ASSERT_TRUE(Open<BlossomSalon>("BlossomSalon"));
    EXPECT_FALSE(Shown("Maya"));
    EXPECT_EQ(Place().SceneState(), SceneState::Active);
}

class DrawnSalonPlace : public ShopPlacesFixture {
protected:
    // True makes Start take the drawing options, which the screenshots rely on.
    DrawnSalonPlace() : ShopPlacesFixture(true) {}
};

TEST_F(DrawnSalonPlace, TheSalonWithItsMirrorHudAndBanner) {
    ASSERT_TRUE(Open<BlossomSalon>("BlossomSalon", [](PlayerDataManager& p) {
        p.SetGameState(GameState::VisitSalon);
        p.SetLocationState("BlossomSalon", 1);
    }));
    eng->Seconds(1.5f);
    Shot("place_salon");
    auto& cam = *Here<BlossomSalon>()->Kamera();
    cam.transform().SetPosition({7.6f, 0, cam.transform().Position().z});
    Here<BlossomSalon>()->Get<TC::Gameplay::Services::CameraController>()->ClampToBounds();
    eng->Frames(2);
    Shot("place_salon_mirror");
}

}  // namespace
}  // namespace shop_places
