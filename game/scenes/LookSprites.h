#pragma once
// The pictures of the look screens, drawn from the game's own shapes: an icon per wardrobe item
// (its attachments as the character skeleton draws them, fitted to a square), a swatch per hair
// colour and skin tone, and the cells' badges. Defined once per run under the names the assets
// use ("sprites/wardrobe/<id>", "sprites/colors/<name>"); later calls do nothing.
#include "engine/core/Math.h"

#include <string>

namespace engine::skeleton {
class SkeletonData;
}

namespace Tessarin::Corvantine::Scenes {

// The scene being built is named in the error when the pictures cannot be made.
void DefineLookSprites(const std::string& sceneName);
// The colour of a skin's face, as the character skeleton draws it; DefaultFaceTone for a skin
// the skeleton lacks.
inline constexpr engine::Color DefaultFaceTone{0.88f, 0.72f, 0.59f, 1};
engine::Color FaceTone(const engine::skeleton::SkeletonData& data, const std::string& skinName);

// Badges and tab backgrounds of the look screens.
inline constexpr const char* TabSprite = "sprites/ui/tab";
inline constexpr const char* TabSelectedSprite = "sprites/ui/tab_selected";
inline constexpr const char* LockSprite = "sprites/ui/lock";
inline constexpr const char* PointerSprite = "sprites/ui/pointer";

}  // namespace Tessarin::Corvantine::Scenes
