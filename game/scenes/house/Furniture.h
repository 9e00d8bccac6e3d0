// The swappable pieces of the house, one per furniture type ("DoubleBed", "KidsBed", ...,
// "Chairs"): each piece is an object named after its type on the furniture layer, with a
// collider for long presses, a footprint that walkers go around (rugs excepted), its model under
// "Model" (option 0 of the piece), a "CameraView" pose that looks at it from close by and a
// "PressPoint" on top of it where a finger finds it. The models come from FurnitureModels.h; the
// options the furniture panel offers for them are in FurnitureOptions.h.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/scenes/house/HouseLayout.h"

namespace game::house {

// Every furniture type name, in the order of the type's values.
const std::vector<std::string>& FurnitureTypeNames();

// Model `variant` of a type (0: the one standing in the house by default; the others differ in
// shape), built as `name` under `parent` with its origin at the floor centre of its footprint,
// front towards local +z. An unknown type or variant gives null and an error line.
engine::GameObject* BuildFurnitureModel(engine::World& w, engine::Transform* parent, const std::string& type,
                                        int variant, const std::string& name = "Model");

// Puts every piece's "PressPoint" on a spot of its top that no other piece stands over (a rug
// under a table is pressed beside the table).
void PlacePressPoints(const std::map<std::string, engine::GameObject*>& pieces);

// Places the piece of `type` at a pose (yaw turns its front, local +z, about y).
engine::GameObject* BuildFurniturePiece(engine::World& w, engine::Transform* parent, const std::string& type,
                                        HouseSpot at, const HouseLayout& layout);

}  // namespace game::house
