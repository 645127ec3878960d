/*
 * Plays a list of dialogues in a shuffled order. FromJson reads the list and shuffles it at once;
 * Link then resolves the references without touching the order. The shuffle works on indices, so
 * the authored list stays as written. Each GetNextDialogue call moves a cursor kept in the object,
 * so callers holding the same asset share one position.
 */
#include "game/core/data/so/DialogueRandomizer.h"

#include "engine/core/Log.h"
#include "game/core/data/so/AssetFields.h"
#include "game/core/data/so/AssetLinker.h"
#include "game/core/services/DBG.h"

#include <numeric>

namespace Tessarin::Corvantine::Core::Data::SO {

namespace {
// One generator, seeded on first use and kept for the whole run, serves the randomizers read
// through FromJson.
std::mt19937& LoadRandom() {
    static std::mt19937 random{std::random_device{}()};
    return random;
}
}  // namespace

void DialogueRandomizer::Shuffle(std::mt19937& random) {
    randomizedIndices.resize(dialogues.size());
    std::iota(randomizedIndices.begin(), randomizedIndices.end(), 0);
    // Each pass settles position i by swapping in an entry from 0 to i. With three entries i is 2,
    // then 1; an empty or single-entry list skips the loop.
    for (size_t i = randomizedIndices.size(); i-- > 1;) {
        const auto r = std::uniform_int_distribution<size_t>(0, i)(random);
        std::swap(randomizedIndices[r], randomizedIndices[i]);
    }
    currentIndex = 0;
    std::string line = "random dialogue " + Id + " = ";
    for (const int index : randomizedIndices) line += std::to_string(index) + ",";
    engine::Log::Info(line);
}

std::shared_ptr<const Dialogue> DialogueRandomizer::GetNextDialogue() const {
    // A list set through the constructor has no order until Shuffle runs. The check also keeps the
    // modulo below from dividing by zero.
    if (dialogues.empty() || randomizedIndices.empty()) return nullptr;
    // Through the game's log front, so the debug overlay's flags decide where they go.
    Services::DBG::Log("currentIndex = " + std::to_string(currentIndex));
    const auto index = static_cast<size_t>(randomizedIndices[currentIndex]);
    Services::DBG::Log("rand = " + std::to_string(index));
    // Wraps to the start: with three entries, cursor 2 becomes (2 + 1) % 3 = 0.
    currentIndex = (currentIndex + 1) % randomizedIndices.size();
    return dialogues[index].Get();
}

DialogueRandomizer DialogueRandomizer::FromJson(const engine::JsonReader& r) {
    DialogueRandomizer d;
    d.ReadDialogue(r, Kind, 0);
    d.dialogues = AssetFields::Refs<Dialogue>(r, "dialogues", 1);
    d.Shuffle(LoadRandom());
    return d;
}

void DialogueRandomizer::Link(const AssetLinker& linker) {
    Dialogue::Link(linker);
    linker.ResolveAll(dialogues, "dialogues");
}

}  // namespace Tessarin::Corvantine::Core::Data::SO
