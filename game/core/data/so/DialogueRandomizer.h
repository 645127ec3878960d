#pragma once
// A set of dialogues played in one shuffled order, over and over. The order is drawn when the
// asset is loaded and never again.
#include "engine/core/Json.h"
#include "game/core/data/so/AssetRef.h"
#include "game/core/data/so/Dialogue.h"

#include <memory>
#include <random>
#include <string_view>
#include <vector>

namespace Tessarin::Corvantine::Core::Data::SO {

class DialogueRandomizer : public Dialogue {
public:
    static constexpr std::string_view Kind = "DialogueRandomizer";

    DialogueRandomizer() = default;
    explicit DialogueRandomizer(std::vector<AssetRef<Dialogue>> list) : dialogues(std::move(list)) {}

    // Draws a new order (Fisher-Yates from the back) and restarts it; logs the order.
    void Shuffle(std::mt19937& random);
    // The next dialogue of the order; empty when there are none.
    std::shared_ptr<const Dialogue> GetNextDialogue() const;

    const std::vector<AssetRef<Dialogue>>& Dialogues() const { return dialogues; }
    const std::vector<int>& Order() const { return randomizedIndices; }

    std::string_view KindName() const override { return Kind; }
    // At least one dialogue; shuffled once read.
    static DialogueRandomizer FromJson(const engine::JsonReader& r);
    void Link(const AssetLinker& linker) override;

private:
    std::vector<AssetRef<Dialogue>> dialogues;
    // Run-time only, never saved.
    std::vector<int> randomizedIndices;
    mutable size_t currentIndex = 0;  // a play cursor, not part of the authored asset
};

}  // namespace Tessarin::Corvantine::Core::Data::SO
