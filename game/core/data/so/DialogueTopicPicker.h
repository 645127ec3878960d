#pragma once
// One of several topics, picked by the day's topic index.
#include "engine/core/Json.h"
#include "game/core/data/so/AssetRef.h"
#include "game/core/data/so/Dialogue.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Tessarin::Corvantine::Core::Data::SO {

class DialogueTopicPicker : public Dialogue {
public:
    static constexpr std::string_view Kind = "DialogueTopicPicker";
    static constexpr int TopicNum = 3;  // daily topics; the index runs from 0 to TopicNum - 1

    DialogueTopicPicker() = default;
    explicit DialogueTopicPicker(std::vector<AssetRef<Dialogue>> topicList) : topics(std::move(topicList)) {}

    // topics[index]; empty when the index is out of range.
    std::shared_ptr<const Dialogue> GetNextDialogue(int index) const;
    const std::vector<AssetRef<Dialogue>>& Topics() const { return topics; }

    std::string_view KindName() const override { return Kind; }
    // At least TopicNum topics, so that every day's index finds one.
    static DialogueTopicPicker FromJson(const engine::JsonReader& r);
    void Link(const AssetLinker& linker) override;

private:
    std::vector<AssetRef<Dialogue>> topics;
};

}  // namespace Tessarin::Corvantine::Core::Data::SO
