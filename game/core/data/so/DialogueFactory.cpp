/*
 * Chooses the concrete dialogue class from the file's "Kind" text, matched exactly, and hands the
 * same reader to that class's own FromJson, returning the result through a base pointer.
 */
#include "game/core/data/so/DialogueFactory.h"

#include "game/core/data/so/AssetFields.h"
#include "game/core/data/so/DialogueDaily.h"
#include "game/core/data/so/DialogueRandomizer.h"
#include "game/core/data/so/DialogueTask.h"
#include "game/core/data/so/DialogueTopicPicker.h"

namespace Tessarin::Corvantine::Core::Data::SO {

std::shared_ptr<Dialogue> DialogueFactory::FromJson(const engine::JsonReader& r) {
    const std::string kind = AssetFields::Present(r, "Kind") ? r.Get<std::string>("Kind") : std::string(Dialogue::Kind);
    // Each branch allocates the concrete class: copying into a plain Dialogue would slice off the
    // derived fields, and the overridden Link and KindName, like the linker's dynamic cast, depend
    // on the real type.
    if (kind == Dialogue::Kind) return std::make_shared<Dialogue>(Dialogue::FromJson(r));
    if (kind == DialogueTask::Kind) return std::make_shared<DialogueTask>(DialogueTask::FromJson(r));
    if (kind == DialogueTopicPicker::Kind)
        return std::make_shared<DialogueTopicPicker>(DialogueTopicPicker::FromJson(r));
    if (kind == DialogueDaily::Kind) return std::make_shared<DialogueDaily>(DialogueDaily::FromJson(r));
    if (kind == DialogueRandomizer::Kind) return std::make_shared<DialogueRandomizer>(DialogueRandomizer::FromJson(r));
    r.Fail("Kind", "unknown kind '" + kind +
                       "', expected one of Dialogue, DialogueTask, DialogueTopicPicker, "
                       "DialogueDaily, DialogueRandomizer");
}

}  // namespace Tessarin::Corvantine::Core::Data::SO
