/*
 * Hands out one dialogue of a list by index; FromJson reads the list and Link resolves it.
 */
#include "game/core/data/so/DialogueTopicPicker.h"

#include "game/core/data/so/AssetFields.h"
#include "game/core/data/so/AssetLinker.h"

namespace Tessarin::Corvantine::Core::Data::SO {

std::shared_ptr<const Dialogue> DialogueTopicPicker::GetNextDialogue(int index) const {
    // With three topics, index 2 gives the last one, while 3 and -1 both give null.
    if (index < 0 || static_cast<size_t>(index) >= topics.size()) return nullptr;
    return topics[static_cast<size_t>(index)].Get();
}

DialogueTopicPicker DialogueTopicPicker::FromJson(const engine::JsonReader& r) {
    DialogueTopicPicker d;
    d.ReadDialogue(r, Kind, 0);
    d.topics = AssetFields::Refs<Dialogue>(r, "topics", TopicNum);
    return d;
}

void DialogueTopicPicker::Link(const AssetLinker& linker) {
    // The override replaces the base version, so the branches must be linked by this explicit
    // call.
    Dialogue::Link(linker);
    linker.ResolveAll(topics, "topics");
}

}  // namespace Tessarin::Corvantine::Core::Data::SO
