#pragma once
// The pictures of the story's goals ("sprites/story/<step>") and of the tasks
// ("sprites/tasks/<task id>"), the icons of the banner's rows and of the task panels: each a
// white motif (a house, a phone, a cup, a pin, a shirt...) on a coloured disc, drawn from
// shapes. Defined once per run.
#include <string>
#include <vector>

namespace Tessarin::Corvantine::Scenes {

void DefineStorySprites();

}  // namespace Tessarin::Corvantine::Scenes
