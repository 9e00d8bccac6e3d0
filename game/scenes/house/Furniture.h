// The swappable pieces of the house, one per furniture type ("DoubleBed", "KidsBed", ...,
// "Chairs"): each piece is an object named after its type on the furniture layer, with a
// collider for long presses, a footprint that walkers go around (rugs excepted), its model under
// "Model" (option 0 of the piece) and a "CameraView" pose that looks at it from close by.
// Models come in variants so that the furniture panel has options to swap to.
#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/scenes/house/HouseLayout.h"

namespace game::house {

// Every furniture type name, in the order of the type's values.
const std::vector<std::string>& FurnitureTypeNames();

// The model of a type in a variant (0: the one standing in the house; 1 and 2: other colours and
// shapes), built as `name` under `parent` with its origin at the floor centre of its footprint,
// front towards local +z. An unknown type gives null and an error line.
engine::GameObject* BuildFurnitureModel(engine::World& w, engine::Transform* parent, const std::string& type,
                                        int variant, const std::string& name = "Model");

// Places the piece of `type` at a pose (yaw turns its front, local +z, about y).
engine::GameObject* BuildFurniturePiece(engine::World& w, engine::Transform* parent, const std::string& type,
                                        HouseSpot at, const HouseLayout& layout);

// Number of model variants each type has.
constexpr int kFurnitureVariants = 3;

}  // namespace game::house
