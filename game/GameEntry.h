// What the executable asks of the game: register its scenes, templates and automation hooks,
// name the scene to open first, and validate the shipped content (--check-content).
#pragma once
#include <ostream>

namespace game {

// Registers the scenes ("Gameplay"), templates and the automation console's state providers and
// commands. Safe to call more than once.
void RegisterGame();

// The scene the executable opens first.
const char* FirstSceneName();

// Checks the shipped content database and configuration; writes one line per problem (naming
// the table and row, or the configuration field) and returns 0 when there is none, 1 otherwise.
int CheckContent(std::ostream& out);

}  // namespace game
