#pragma once
// A conversation: lines in playing order, then the choices that lead on. The derived kinds
// (task offer, topic picker, daily talks, randomizer) share one Id space and one asset folder;
// a file's "Kind" says which it is.
#include "engine/core/Json.h"
#include "game/core/data/so/BaseResource.h"
#include "game/core/data/so/DialogueNode.h"
#include "game/core/data/so/StoryBranch.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace Tessarin::Corvantine::Core::Data::SO {

class AssetLinker;

class Dialogue : public BaseResource {
public:
    static constexpr std::string_view Kind = "Dialogue";

    std::vector<DialogueNode> Nodes;
    std::vector<StoryBranch> Branches;

    Dialogue() = default;
    Dialogue(const Dialogue&) = default;
    Dialogue(Dialogue&&) = default;
    Dialogue& operator=(const Dialogue&) = default;
    Dialogue& operator=(Dialogue&&) = default;
    ~Dialogue() override = default;

    // True when some choice leads to a task offer; choices that lead nowhere, or whose target is
    // not linked, are skipped.
    bool IsTaskDialogue() const;
    virtual std::string_view KindName() const { return Kind; }

    // A plain dialogue needs at least one line.
    static Dialogue FromJson(const engine::JsonReader& r);
    virtual void Link(const AssetLinker& linker);

protected:
    // Reads the shared fields and checks that the file's "Kind" (when given) is `kind`.
    void ReadDialogue(const engine::JsonReader& r, std::string_view kind, size_t minNodes);
};

}  // namespace Tessarin::Corvantine::Core::Data::SO
