/*
 * Connects scene names to the functions that build those scenes. The scene manager is handed the
 * functions themselves and none is called here, so registering creates no objects and loads no
 * assets. RegisterAll has to run before a scene can be requested by name.
 */
#include "game/scenes/SceneRegistry.h"

#include "engine/core/SceneManager.h"
#include "game/scenes/BlossomSalonScene.h"
#include "game/scenes/BoutiqueScene.h"
#include "game/scenes/CafeScene.h"
#include "game/scenes/CityPlaceScenes.h"
#include "game/scenes/CityScenes.h"
#include "game/scenes/CutsceneScene.h"
#include "game/scenes/DressUpScene.h"
#include "game/scenes/FriendListScene.h"
#include "game/scenes/HairSalonScene.h"
#include "game/scenes/HarlemApartmentScene.h"
#include "game/scenes/IntroScene.h"
#include "game/scenes/LiveScene.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/ProfileScene.h"
#include "game/scenes/StartScenes.h"
#include "game/scenes/UpdateCheckScene.h"

namespace Tessarin::Corvantine::Scenes {

// The compiler does not check the names: a renamed string here still builds, and code that asks
// for the old name then finds no builder under it. A new scene needs both its header above and a
// line here. Builder names often differ from scene names only by the prefix, as in BuildGame for
// "Game", but "UpdateCheck" is built by BuildUpdateCheckScene.
void RegisterAll(engine::SceneManager& scenes) {
    scenes.Register("Main", BuildMain);
    scenes.Register("UpdateCheck", BuildUpdateCheckScene);
    scenes.Register("Game", BuildGame);
    scenes.Register("FriendList", BuildFriendList);
    scenes.Register("Profile", BuildProfile);
    scenes.Register("Intro", BuildIntro);
    scenes.Register("Cutscene", BuildCutscene);
    scenes.Register("LiveGame", BuildLiveGame);
    scenes.Register("DressUp", BuildDressUp);
    scenes.Register("HairSalon", BuildHairSalon);
    scenes.Register("UptownCafe", BuildUptownCafe);
    scenes.Register("VogueBoutique", BuildVogueBoutique);
    scenes.Register("BlossomSalon", BuildBlossomSalon);
    scenes.Register("HarlemApartment", BuildHarlemApartment);
    scenes.Register("RooftopGym", BuildRooftopGym);
    scenes.Register("StreetMarket", BuildStreetMarket);
    scenes.Register("Studio12", BuildStudio12);
    scenes.Register("Cities", BuildCities);
    scenes.Register("Harlem", BuildHarlem);
}

}  // namespace Tessarin::Corvantine::Scenes
