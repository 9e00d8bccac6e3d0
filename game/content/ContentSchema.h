// The four tables of the content database and the columns the game reads, with the kind of value
// each holds: what a database must have for the game to run on it. Shared by the content check
// and by the health check made when the player's copy is opened.
#pragma once
#include <vector>

namespace game {

enum class ColumnKind { Integer, Boolean, Text, Real };

struct ContentColumn {
    const char* name;
    ColumnKind kind;
};

struct ContentTable {
    const char* name;
    std::vector<ContentColumn> columns;
};

// Activities, ActivitiesDetail, Events, Jobs, each with its columns in the order the rows read them.
const std::vector<ContentTable>& ContentSchema();

}  // namespace game
