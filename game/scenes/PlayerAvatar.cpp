/*
 * Builds the player's avatar on a new object, in the world or on a canvas. Both builders add a
 * skeleton component, load the shared skeleton into it and pass it to AddHuman, which adds the
 * service with its animation names, skin and clothes.
 */
#include "game/scenes/PlayerAvatar.h"
#include "game/scenes/SceneData.h"

#include "engine/ui/UIBuilder.h"

namespace Tessarin::Corvantine::Scenes {

using Gameplay::Services::Human;

namespace {

// Takes the base type, so the world and the canvas skeleton load the same way. The scene name
// comes from the component's object, which must already be in its scene.
void LoadSkeleton(engine::skeleton::SkeletonAnimation& anim) {
    SceneData(anim.gameObject().scene().name()).Read("the player's skeleton", [&] {
        anim.SetSkeletonAsset(CharacterSkeleton);
    });
}

}  // namespace

Human& AddHuman(engine::GameObject& holder, engine::skeleton::SkeletonAnimation& skeleton) {
    auto& human = holder.AddComponent<Human>();
    // Only a pointer is kept, so the skeleton has to live as long as the service; both builders
    // put the two on one object.
    human.anim = &skeleton;
    human.animEquips = {"equip", "equip_twirl"};
    human.animHi = "hi";
    human.animIdle = "idle";
    human.animTalks = {"talk", "talk_nod"};
    human.skinName = "skin_tan";
    human.clothDatabase =
        SceneData(holder.scene().name()).Load<Core::Data::SO::Wardrobe::ClothesDB>("wardrobe/ClothesDB");
    return human;
}

Human& AddWorldAvatar(engine::Scene& scene, const std::string& name, engine::Vec3 position, int sortingOrder) {
    engine::GameObject& object = scene.CreateObject(name);
    object.transform().SetLocalPosition(position);
    auto& anim = object.AddComponent<engine::skeleton::SkeletonAnimation>();
    anim.sortingOrder = sortingOrder;
    LoadSkeleton(anim);
    return AddHuman(object, anim);
}

Human& AddCanvasAvatar(engine::GameObject& parent, const std::string& name, engine::Vec2 position, engine::Vec2 size,
                       float scale) {
    engine::GameObject& box = engine::ui::AddBox(parent, name, position, size);
    auto& graphic = box.AddComponent<engine::skeleton::SkeletonGraphic>();
    graphic.scale = scale;
    graphic.pivot = {0.5f, 0.02f};
    LoadSkeleton(graphic);
    return AddHuman(box, graphic);
}

}  // namespace Tessarin::Corvantine::Scenes
