/*
 * Maps a friend level to a stage and hands out that stage's topic picker, which FromJson reads and
 * Link resolves.
 */
#include "game/core/data/so/DialogueDaily.h"

#include "game/core/data/so/AssetFields.h"
#include "game/core/data/so/AssetLinker.h"

namespace Tessarin::Corvantine::Core::Data::SO {

std::shared_ptr<const DialogueTopicPicker> DialogueDaily::GetNextDialogue(int level) const {
    // Level 7 gives stage 1, so topics[1]. The bounds check matters for a list passed to the
    // constructor, which may be shorter than Stages.
    const auto stage = static_cast<size_t>(StageOf(level));
    return stage < topics.size() ? topics[stage].Get() : nullptr;
}

DialogueDaily DialogueDaily::FromJson(const engine::JsonReader& r) {
    DialogueDaily d;
    // No lines are required, because the talk is reached through the pickers.
    d.ReadDialogue(r, Kind, 0);
    d.topics = AssetFields::Refs<DialogueTopicPicker>(r, "topics", Stages);
    return d;
}

void DialogueDaily::Link(const AssetLinker& linker) {
    Dialogue::Link(linker);
    linker.ResolveAll(topics, "topics");
}

}  // namespace Tessarin::Corvantine::Core::Data::SO
