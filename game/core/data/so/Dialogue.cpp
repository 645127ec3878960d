/*
 * Reads the parts that the dialogue kinds have in common and links choices to the dialogues they
 * lead to. FromJson here and in the derived kinds goes through ReadDialogue, passing its own Kind
 * and smallest line count. IsTaskDialogue needs Link to have run before it can see a target.
 */
#include "game/core/data/so/Dialogue.h"

#include "game/core/data/so/AssetFields.h"
#include "game/core/data/so/AssetLinker.h"
#include "game/core/data/so/DialogueTask.h"

namespace Tessarin::Corvantine::Core::Data::SO {

// The target's run-time type decides, not its Kind text, and the first match ends the search.
bool Dialogue::IsTaskDialogue() const {
    for (const auto& branch : Branches)
        if (const auto next = branch.NextSequence.Get(); next && dynamic_cast<const DialogueTask*>(next.get()))
            return true;
    return false;
}

Dialogue Dialogue::FromJson(const engine::JsonReader& r) {
    Dialogue d;
    d.ReadDialogue(r, Kind, 1);
    return d;
}

void Dialogue::ReadDialogue(const engine::JsonReader& r, std::string_view kind, size_t minNodes) {
    // A missing Kind counts as "Dialogue", so reading such a file as a DialogueTask fails on the
    // comparison below.
    const std::string written =
        AssetFields::Present(r, "Kind") ? r.Get<std::string>("Kind") : std::string(Dialogue::Kind);
    if (written != kind) r.Fail("Kind", "expected " + std::string(kind) + ", the file is a " + written);
    ReadBase(r);
    Nodes = AssetFields::Records<DialogueNode>(r, "Nodes", minNodes);
    Branches = AssetFields::Records<StoryBranch>(r, "Branches");
}

void Dialogue::Link(const AssetLinker& linker) {
    for (size_t i = 0; i < Branches.size(); ++i)
        linker.Resolve(Branches[i].NextSequence, "Branches[" + std::to_string(i) + "].NextSequence");
}

}  // namespace Tessarin::Corvantine::Core::Data::SO
