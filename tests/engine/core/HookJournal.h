#pragma once
// A component that writes every hook it receives into a shared journal, and can be given a
// script to run inside any hook. Tests read the journal to pin the hook order.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine::tests {

struct Journal {
    std::vector<std::string> lines;

    void Add(std::string line) { lines.push_back(std::move(line)); }
    void Clear() { lines.clear(); }
    bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    size_t Count(const std::string& line) const {
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
    }
    // Position of the first occurrence, or -1.
    int IndexOf(const std::string& line) const {
        const auto it = std::find(lines.begin(), lines.end(), line);
        return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
    }
    // Lines that end with this suffix, in order (e.g. ".Update").
    std::vector<std::string> Ending(const std::string& suffix) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.size() >= suffix.size() && l.compare(l.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(l);
        return out;
    }
};

class Recorder : public Component {
public:
    using Script = std::function<void(Recorder&)>;

    // `awake` is for objects made outside a build batch, whose Awake runs inside AddComponent.
    Recorder(Journal& journal, std::string tag, int order = 0, Script awake = {})
        : onAwake(std::move(awake)), journal(&journal), tag(std::move(tag)), order(order) {}
    ~Recorder() override { journal->Add(tag + ".~"); }

    int ExecutionOrder() const override { return order; }
    const std::string& Tag() const { return tag; }

    Script onAwake, onEnable, onStart, onUpdate, onLateUpdate, onDisable, onDestroy, onQuit;
    int value = 42;  // something to read back through a raw pointer

protected:
    void Awake() override { Hook(".Awake", onAwake); }
    void OnEnable() override { Hook(".OnEnable", onEnable); }
    void Start() override { Hook(".Start", onStart); }
    void Update() override { Hook(".Update", onUpdate); }
    void LateUpdate() override { Hook(".LateUpdate", onLateUpdate); }
    void OnDisable() override { Hook(".OnDisable", onDisable); }
    void OnDestroy() override { Hook(".OnDestroy", onDestroy); }
    void OnApplicationQuit() override { Hook(".Quit", onQuit); }

private:
    void Hook(const char* name, const Script& script) {
        journal->Add(tag + name);
        if (script) script(*this);
    }

    Journal* journal;
    std::string tag;
    int order;
};

// A plain component with nothing to say.
class Plain : public Component {};

// Creates objects as one batch, so that scripts set on their recorders are in place before any
// Awake runs (as in a scene builder).
template <class F>
void Batch(Engine& engine, F&& build) {
    engine.BeginBuild();
    build();
    engine.EndBuild();
}

}  // namespace engine::tests
