#pragma once
// The recurring parts of the live show's screens: a stage card, an invite row, a comment row
// and a tap target. The rows and the target are templates the show makes copies of.
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/core/services/ObjectTemplate.h"

#include <string>

class SelectStageLive;

namespace Tessarin::Scripts::Runtime::Gameplay::Contexts {
class LiveGame;
}

namespace Tessarin::Corvantine::Scenes {

// A picture that takes no taps, anchored in its parent: the live screens are built from these.
engine::ui::Image& AddPicture(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                              engine::Vec2 pos, engine::Vec2 size, engine::Color color,
                              engine::render::ShapeKind shape = engine::render::ShapeKind::Rect);

inline constexpr float StageCardPitch = 536;  // card width and gap; half of it is the centring offset
inline constexpr int InviteRowThemes = 2;     // theme marks on an invite row

SelectStageLive& AddStageCard(engine::GameObject& content, int index, size_t tagCount);
// Rows of friends to invite; their buttons call the row's AddThis.
Core::ObjectTemplate InviteRowTemplate();
// A comment: children "Username", "Comment" and "Icon", with a canvas group to fade it.
Core::ObjectTemplate CommentRowTemplate();
// A target: a collider on the clickable layer, a first child "Body" with a canvas group, and
// the radial "Timer" image below it.
Core::ObjectTemplate TargetTemplate();

}  // namespace Tessarin::Corvantine::Scenes
