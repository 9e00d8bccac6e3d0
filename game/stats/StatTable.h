// The twelve numbers the household keeps, in one table: the name the console shows, the key in
// the saved preferences, the saved copy (UserPrefs), the live value (PlayerStatsManager), the
// configuration field that gives the starting value and the one that bounds it. Loading, saving,
// the defaults, filling the stats manager and the console's `stats` all walk this table.
#pragma once
#include <array>
#include <cstdint>

#include "game/core/GameData.h"

namespace game {

class PlayerStatsManager;

enum class Stat : std::size_t {
    energy,
    health,
    happiness,
    family,
    husbandRelation,
    sonRelation,
    grandpaRelation,
    grandmaRelation,
    coins,
    gems,
    xp,
    level,
};
inline constexpr std::size_t StatCount = 12;

struct StatRow {
    Stat stat;
    const char* name;
    const char* saveKey;
    std::int32_t* saved;
    std::int32_t PlayerStatsManager::*live;
    std::int32_t GameConfiguration::*initial;
    // Nothing: the stat has no bound but the 32-bit range (and zero below, where its operation says).
    std::int32_t GameConfiguration::*maximum;
};

const std::array<StatRow, StatCount>& StatTable();
inline const StatRow& StatOf(Stat stat) { return StatTable()[static_cast<std::size_t>(stat)]; }

}  // namespace game
