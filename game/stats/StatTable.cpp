// The table itself; it may name the stats manager's private values as its friend.
#include "game/stats/StatTable.h"

#include "game/stats/PlayerStatsManager.h"
#include "game/stats/UserPrefs.h"

namespace game {

// StatOf indexes this array with the enum's numeric value, so the rows must stand in the order of
// Stat: coins is value 8 and must stay the ninth row, or StatOf(Stat::coins) would return another
// stat's row. A new stat needs its enum value, its row and a larger StatCount together.
const std::array<StatRow, StatCount>& StatTable() {
    using C = GameConfiguration;
    using P = PlayerStatsManager;
    using U = UserPrefs;
    // A function-local static is built on the first call, which lets the static initialisers in
    // UserPrefs.cpp walk it before main.
    static const std::array<StatRow, StatCount> rows{{
        {Stat::energy, "energy", "energy", &U::energy, &P::energy_, &C::maxEnergy, &C::maxEnergy},
        {Stat::health, "health", "health", &U::health, &P::health, &C::maxHealth, &C::maxHealth},
        {Stat::happiness, "happiness", "happiness", &U::happiness, &P::happiness, &C::maxHappiness, &C::maxHappiness},
        {Stat::family, "family", "family", &U::family, &P::family, &C::maxFamily, &C::maxFamily},
        {Stat::husbandRelation, "husbandRelation", "husbandRelation", &U::husbandRelation, &P::husbandRelation_,
         &C::maxHusbandRelation, &C::maxHusbandRelation},
        {Stat::sonRelation, "sonRelation", "sonRelation", &U::sonRelation, &P::sonRelation_, &C::maxSonRelation,
         &C::maxSonRelation},
        {Stat::grandpaRelation, "grandpaRelation", "grandpaRelation", &U::grandpaRelation, &P::grandpaRelation_,
         &C::maxGrandpaRelation, &C::maxGrandpaRelation},
        {Stat::grandmaRelation, "grandmaRelation", "grandmaRelation", &U::grandmaRelation, &P::grandmaRelation_,
         &C::maxGrandmaRelation, &C::maxGrandmaRelation},
        {Stat::coins, "coins", "coins", &U::coins, &P::coins_, &C::defaultCoins, nullptr},
        {Stat::gems, "gems", "gems", &U::gems, &P::gems_, &C::defaultGems, nullptr},
        {Stat::xp, "xp", "xp", &U::xp, &P::xp_, &C::defaultXp, nullptr},
        {Stat::level, "level", "level", &U::level, &P::level_, &C::defaultLevel, nullptr},
    }};
    // `saved` points at a static field, while `live`, `initial` and `maximum` are member pointers
    // that need an object. `maximum` is null from coins on, so test it before use.
    return rows;
}

}  // namespace game
