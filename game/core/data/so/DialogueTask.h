#pragma once
// A conversation that offers a task.
#include "engine/core/Json.h"
#include "game/core/data/so/AssetRef.h"
#include "game/core/data/so/Dialogue.h"

#include <string_view>

namespace Tessarin::Corvantine::Core::Data::SO {

class DialogueRandomizer;
class Task;

class DialogueTask : public Dialogue {
public:
    static constexpr std::string_view Kind = "DialogueTask";

    AssetRef<Task> AssociatedTask;               // a main task
    AssetRef<DialogueRandomizer> NotMetDialogs;  // played instead when the requirements are not met

    std::string_view KindName() const override { return Kind; }
    static DialogueTask FromJson(const engine::JsonReader& r);
    void Link(const AssetLinker& linker) override;
};

}  // namespace Tessarin::Corvantine::Core::Data::SO
