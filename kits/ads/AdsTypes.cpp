/*
 * Maps the two outcome enums to text and back through one table per enum, so both directions share
 * the same spellings, and formats an ad error as a single line.
 */
#include "kits/ads/AdsTypes.h"

#include <array>
#include <utility>

namespace kits::ads {

namespace {
constexpr std::array<std::pair<InitOutcome, const char*>, 3> InitNames{{
    {InitOutcome::Success, "success"},
    {InitOutcome::Failure, "failure"},
    {InitOutcome::NoAnswer, "no_answer"},
}};
constexpr std::array<std::pair<AdOutcome, const char*>, 4> AdNames{{
    {AdOutcome::Fill, "fill"},
    {AdOutcome::NoFill, "no_fill"},
    {AdOutcome::DisplayFailure, "display_failure"},
    {AdOutcome::NoAnswer, "no_answer"},
}};

// A linear search. A value with no row, such as one cast from an out-of-range integer, gives "?"
// instead of a null pointer, so the result can go straight into a log.
template <class E, size_t N>
const char* NameOf(const std::array<std::pair<E, const char*>, N>& table, E value) {
    for (const auto& [v, name] : table)
        if (v == value) return name;
    return "?";
}
// The match is exact and case-sensitive: "no_fill" gives NoFill, while "No_Fill", an empty name
// and the "?" of NameOf give nullopt.
template <class E, size_t N>
std::optional<E> Parse(const std::array<std::pair<E, const char*>, N>& table, std::string_view name) {
    for (const auto& [v, text] : table)
        if (name == text) return v;
    return std::nullopt;
}
}  // namespace

const char* InitOutcomeName(InitOutcome outcome) { return NameOf(InitNames, outcome); }
const char* AdOutcomeName(AdOutcome outcome) { return NameOf(AdNames, outcome); }
std::optional<InitOutcome> ParseInitOutcome(std::string_view name) { return Parse(InitNames, name); }
std::optional<AdOutcome> ParseAdOutcome(std::string_view name) { return Parse(AdNames, name); }

std::string AdError::ToString() const { return "code " + std::to_string(static_cast<int>(Code)) + ": " + Message; }

}  // namespace kits::ads
