/*
 * Keeps sprites in one name-keyed table that is created on first use, with no locking here.
 */
#include "engine/render/SpriteRegistry.h"

#include "engine/core/Log.h"

#include <map>
#include <memory>

namespace engine::render {

namespace {
// Holding sprites by pointer keeps their addresses across redefinition, and std::less<> lets a
// string_view be looked up without building a string.
std::map<std::string, std::unique_ptr<Sprite>, std::less<>>& Table() {
    static std::map<std::string, std::unique_ptr<Sprite>, std::less<>> table;
    return table;
}
}  // namespace

const Sprite& SpriteRegistry::Define(const std::string& name, std::vector<SpriteLayer> layers) {
    // A new name first gets an empty slot; a known one keeps its object and only swaps layers.
    auto& slot = Table()[name];
    if (!slot) slot = std::make_unique<Sprite>(name, std::move(layers));
    else slot->shapes = std::move(layers);
    return *slot;
}

const Sprite* SpriteRegistry::Find(std::string_view name) {
    const auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second.get();
}

const Sprite* SpriteRegistry::Get(std::string_view name) {
    const Sprite* s = Find(name);
    if (!s) Log::Error("Sprite '" + std::string(name) + "' is not defined");
    return s;
}

size_t SpriteRegistry::Count() { return Table().size(); }

}  // namespace engine::render
