/*
 * Reads a dialogue that offers a task, then links the task and the optional fallback talks. The
 * checks on the task's own data wait for Link, since FromJson has just a reference.
 */
#include "game/core/data/so/DialogueTask.h"

#include "game/core/data/so/AssetFields.h"
#include "game/core/data/so/AssetLinker.h"
#include "game/core/data/so/DialogueRandomizer.h"
#include "game/core/data/so/Task.h"

namespace Tessarin::Corvantine::Core::Data::SO {

DialogueTask DialogueTask::FromJson(const engine::JsonReader& r) {
    DialogueTask d;
    d.ReadDialogue(r, Kind, 1);
    d.AssociatedTask = AssetFields::Ref<Task>(r, "AssociatedTask", true);
    d.NotMetDialogs = AssetFields::Ref<DialogueRandomizer>(r, "NotMetDialogs", false);
    return d;
}

void DialogueTask::Link(const AssetLinker& linker) {
    // The base step resolves the branch targets; without it the choices of a task offer would stay
    // unlinked.
    Dialogue::Link(linker);
    // The offer becomes the running main task; a short task there would never be timed.
    if (linker.Resolve(AssociatedTask, "AssociatedTask")->ShortTask)
        linker.Fail("AssociatedTask", "'" + AssociatedTask.Id + "' is a short task, a task offer needs a main task");
    linker.Resolve(NotMetDialogs, "NotMetDialogs");
}

}  // namespace Tessarin::Corvantine::Core::Data::SO
