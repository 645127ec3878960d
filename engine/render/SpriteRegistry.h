#pragma once
// The one registry of named sprites for the whole run. A sprite keeps its address from its first
// definition to the end of the process, so `const Sprite*` is a stable identity: redefining a
// name changes the picture in place and every image showing it follows.
#include "engine/render/Sprite.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

class SpriteRegistry {
public:
    static const Sprite& Define(const std::string& name, std::vector<SpriteLayer> layers);
    // Null when no sprite has the name.
    static const Sprite* Find(std::string_view name);
    // As Find, but a missing name is logged as an error that names it.
    static const Sprite* Get(std::string_view name);
    static size_t Count();
};

}  // namespace engine::render
