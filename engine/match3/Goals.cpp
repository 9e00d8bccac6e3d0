/*
 * Measures how far a level's goals have come and adds up what moves destroyed. A move's result is
 * summed field by field into a running total, and a goal reads counters through the abstract
 * interface, so it works with whichever implementation it is handed. Progress picks the one
 * counter its type names and caps it; the header derives what remains and completion from that
 * number. The name functions translate goal types to and from the spelling used in level files.
 */
#include "engine/match3/Goals.h"

#include <algorithm>
#include <array>

namespace engine::match3 {
namespace {
// Indexed by the enum's value in both directions, so the order must match GoalType exactly.
constexpr std::array<std::string_view, 6> kGoalNames = {
    "ReachScore", "CollectCandy", "CollectElement", "CollectSpecialBlock", "CollectCollectable", "DestroyAllChocolate"};

template <std::size_t N>
void AddInto(std::array<int, N>& to, const std::array<int, N>& from) {
    for (std::size_t i = 0; i < N; ++i) to[i] += from[i];
}
}  // namespace

Collected& Collected::operator+=(const Collected& other) {
    score += other.score;
    AddInto(candies, other.candies);
    AddInto(elements, other.elements);
    AddInto(blocks, other.blocks);
    AddInto(collectables, other.collectables);
    chocolates += other.chocolates;
    return *this;
}

int Goal::Progress(const GoalCounters& c) const {
    int reached = 0;
    switch (type) {
        case GoalType::ReachScore: reached = c.Score(); break;
        case GoalType::CollectCandy: reached = c.Candies(color); break;
        case GoalType::CollectElement: reached = c.Elements(element); break;
        case GoalType::CollectSpecialBlock: reached = c.SpecialBlocks(block); break;
        case GoalType::CollectCollectable: reached = c.Collectables(collectable); break;
        case GoalType::DestroyAllChocolate: reached = c.DestroyedAllChocolates() ? 1 : 0; break;
    }
    // Surplus does not count: 14 candies for an amount of 10 give 10, so Remaining is 0 and never
    // negative. Clamp needs a target of at least 0.
    return std::clamp(reached, 0, Target());
}

std::string Goal::TargetName() const {
    switch (type) {
        case GoalType::ReachScore: return "";
        case GoalType::CollectCandy: return std::string(ColorName(color));
        case GoalType::CollectElement: return std::string(ElementName(element));
        case GoalType::CollectSpecialBlock: return std::string(SpecialBlockName(block));
        case GoalType::CollectCollectable: return std::string(CollectableName(collectable));
        case GoalType::DestroyAllChocolate: return "Chocolate";
    }
    return "";
}

std::string_view GoalTypeName(GoalType type) { return kGoalNames[static_cast<std::size_t>(type)]; }
std::optional<GoalType> GoalTypeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kGoalNames.size(); ++i)
        if (kGoalNames[i] == name) return static_cast<GoalType>(i);
    return std::nullopt;
}

}  // namespace engine::match3
