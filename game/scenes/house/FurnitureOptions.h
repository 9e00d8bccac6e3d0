// The furniture panel's options for every piece of the house: the name the panel gives the piece,
// and for each of its models (FurnitureModels.h, in the same order) the option's name, how it is
// unlocked, its price and whether it starts unlocked. Listed in docs/content.md. The models are
// templates "Furniture/<type>/<index>"; each option's picture is drawn from its model when a panel
// first shows it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/UnlockType.h"

namespace game::house {

struct FurnitureOption {
    std::string name;
    UnlockType unlock = UnlockType::Free;
    std::int32_t price = 0;
    bool unlocked = false;
};

struct FurnitureOptionTable {
    std::string displayName;
    std::vector<FurnitureOption> options;
};

// The table of a type (an empty one for an unknown type).
const FurnitureOptionTable& FurnitureOptions(const std::string& type);
std::string FurnitureModelTemplatePath(const std::string& type, int index);

// The model templates of every option ("Furniture/<type>/<index>").
void RegisterFurnitureModelTemplates();

// Makes a piece of the house changeable: a ChangeableFurniture with the type's options, its close
// view and its model (option 0) as what it shows.
void MakeChangeable(engine::GameObject* piece, const std::string& type);

}  // namespace game::house
