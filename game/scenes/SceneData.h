#pragma once
// The one way scene builders read authored data. A file that cannot be read is one error that
// names the scene being built, what was read and the cause (the file and field, as the reader
// gives them); the builder gets nothing for it and builds the rest of the scene without it.
#include "engine/core/Resources.h"
#include "game/core/data/GameDatabase.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Tessarin::Corvantine::Scenes {

class SceneData {
public:
    explicit SceneData(std::string sceneName) : scene(std::move(sceneName)) {}

    // One asset under assets/, or nothing.
    template <class T>
    std::shared_ptr<const T> Load(const std::string& path) const {
        try {
            return engine::Resources::Load<T>(path);
        } catch (const std::exception& e) {
            Report(path, e);
            return nullptr;
        }
    }
    // Every authored asset, read and cross-checked once: the running game's own copy when there
    // is one, else read now. Nothing when the assets do not hold together.
    std::shared_ptr<const Core::Data::GameDatabase> World() const;
    // A builder step that reads authored data as it goes (a catalogue and its stock, a
    // skeleton); false when it failed, which is reported as a load is.
    bool Read(std::string_view what, const std::function<void()>& step) const;

private:
    void Report(std::string_view what, const std::exception& e) const;
    std::string scene;
};

}  // namespace Tessarin::Corvantine::Scenes
