#pragma once
// The daily talks of a character: one topic picker per stage of the friendship.
#include "engine/core/Json.h"
#include "game/core/data/so/AssetRef.h"
#include "game/core/data/so/Dialogue.h"
#include "game/core/data/so/DialogueTopicPicker.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Tessarin::Corvantine::Core::Data::SO {

class DialogueDaily : public Dialogue {
public:
    static constexpr std::string_view Kind = "DialogueDaily";
    static constexpr int Stages = 3;  // friend levels below 5, 5 to 9, 10 and above

    DialogueDaily() = default;
    explicit DialogueDaily(std::vector<AssetRef<DialogueTopicPicker>> pickers) : topics(std::move(pickers)) {}

    // The picker for a friend level (-1, not met, counts as the first stage); empty when the
    // stage has no picker.
    std::shared_ptr<const DialogueTopicPicker> GetNextDialogue(int level) const;
    static int StageOf(int level) { return level < 5 ? 0 : (level < 10 ? 1 : 2); }
    const std::vector<AssetRef<DialogueTopicPicker>>& Topics() const { return topics; }

    std::string_view KindName() const override { return Kind; }
    // One picker for each stage.
    static DialogueDaily FromJson(const engine::JsonReader& r);
    void Link(const AssetLinker& linker) override;

private:
    std::vector<AssetRef<DialogueTopicPicker>> topics;
};

}  // namespace Tessarin::Corvantine::Core::Data::SO
