// What a level asks for and how far a player got: the goals (reach a score; collect candies of a
// colour, elements, special blocks or collectables; destroy all chocolate), the tally of what a
// move destroyed or collected, and the counters goals are checked against. A goal only reads
// counters, so the running game may keep its own (with the same numbers) and the kit's tests and
// tools keep a Tally.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/match3/Types.h"

namespace engine::match3 {

// What one move (with all its cascades) destroyed, collected and scored.
struct Collected {
    int score = 0;
    std::array<int, kColorCount> candies{};
    std::array<int, kElementCount> elements{};
    std::array<int, kSpecialBlockCount> blocks{};
    std::array<int, kCollectableCount> collectables{};
    int chocolates = 0;

    Collected& operator+=(const Collected& other);
};

class GoalCounters {
public:
    virtual ~GoalCounters() = default;
    virtual int Score() const = 0;
    virtual int Candies(CandyColor color) const = 0;
    virtual int Elements(ElementType type) const = 0;
    virtual int SpecialBlocks(SpecialBlockType type) const = 0;
    virtual int Collectables(CollectableType type) const = 0;
    virtual bool DestroyedAllChocolates() const = 0;
};

// Counters summed from the moves of one level.
class Tally : public GoalCounters {
public:
    Collected total;
    bool destroyedAllChocolates = false;

    void Reset() { *this = Tally(); }
    void Add(const Collected& c) { total += c; }

    int Score() const override { return total.score; }
    int Candies(CandyColor color) const override { return total.candies[static_cast<int>(color)]; }
    int Elements(ElementType type) const override { return total.elements[static_cast<int>(type)]; }
    int SpecialBlocks(SpecialBlockType type) const override { return total.blocks[static_cast<int>(type)]; }
    int Collectables(CollectableType type) const override { return total.collectables[static_cast<int>(type)]; }
    bool DestroyedAllChocolates() const override { return destroyedAllChocolates; }
};

enum class GoalType : std::uint8_t {
    ReachScore,
    CollectCandy,
    CollectElement,
    CollectSpecialBlock,
    CollectCollectable,
    DestroyAllChocolate,
};

struct Goal {
    GoalType type = GoalType::ReachScore;
    int amount = 0;  // not used by DestroyAllChocolate
    CandyColor color = CandyColor::Red;
    ElementType element = ElementType::Ice;
    SpecialBlockType block = SpecialBlockType::Stone;
    CollectableType collectable = CollectableType::Cherry;

    // How far the counters are: the amount reached, capped at the goal's amount (0 or 1 for
    // the chocolate goal).
    int Progress(const GoalCounters& counters) const;
    int Target() const { return type == GoalType::DestroyAllChocolate ? 1 : amount; }
    int Remaining(const GoalCounters& counters) const { return Target() - Progress(counters); }
    bool IsComplete(const GoalCounters& counters) const { return Remaining(counters) <= 0; }
    // The name of the item kind the goal asks for ("Red", "Ice", "Stone", "Cherry",
    // "Chocolate"); empty for a score goal.
    std::string TargetName() const;
};

std::string_view GoalTypeName(GoalType type);
std::optional<GoalType> GoalTypeFromName(std::string_view name);

}  // namespace engine::match3
