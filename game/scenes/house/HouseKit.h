// The building blocks of the house: its palette (warm woods, cream walls, soft fabrics), shared
// materials (one per colour, so equal parts batch into one draw) and helpers that hang a shaped,
// coloured part under a parent, mark geometry for the navigation mesh, and give the floor its
// tap colliders. Everything the house is made of goes through here so the look stays consistent.
#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace game::house {

// The house's colours (linear-ish RGB, alpha 1 unless said).
namespace palette {
inline constexpr glm::vec4 WallCream{0.95f, 0.89f, 0.80f, 1};
inline constexpr glm::vec4 WallSage{0.78f, 0.84f, 0.74f, 1};
inline constexpr glm::vec4 WallBlush{0.96f, 0.82f, 0.78f, 1};
inline constexpr glm::vec4 WallSky{0.78f, 0.86f, 0.93f, 1};
inline constexpr glm::vec4 WallTile{0.86f, 0.92f, 0.94f, 1};
inline constexpr glm::vec4 WallTrim{0.62f, 0.46f, 0.34f, 1};
inline constexpr glm::vec4 OakFloor{0.80f, 0.62f, 0.42f, 1};
inline constexpr glm::vec4 WalnutFloor{0.62f, 0.45f, 0.32f, 1};
inline constexpr glm::vec4 KitchenTile{0.90f, 0.86f, 0.78f, 1};
inline constexpr glm::vec4 BathTile{0.80f, 0.90f, 0.93f, 1};
inline constexpr glm::vec4 KidsFloor{0.84f, 0.72f, 0.55f, 1};
inline constexpr glm::vec4 Oak{0.76f, 0.56f, 0.36f, 1};
inline constexpr glm::vec4 Walnut{0.50f, 0.34f, 0.23f, 1};
inline constexpr glm::vec4 PaleWood{0.88f, 0.76f, 0.58f, 1};
inline constexpr glm::vec4 White{0.96f, 0.95f, 0.92f, 1};
inline constexpr glm::vec4 Charcoal{0.22f, 0.22f, 0.24f, 1};
inline constexpr glm::vec4 Steel{0.70f, 0.72f, 0.74f, 1};
inline constexpr glm::vec4 Terracotta{0.80f, 0.42f, 0.30f, 1};
inline constexpr glm::vec4 Mustard{0.90f, 0.70f, 0.30f, 1};
inline constexpr glm::vec4 Teal{0.25f, 0.55f, 0.56f, 1};
inline constexpr glm::vec4 Rose{0.86f, 0.52f, 0.55f, 1};
inline constexpr glm::vec4 Navy{0.26f, 0.33f, 0.52f, 1};
inline constexpr glm::vec4 Linen{0.93f, 0.90f, 0.84f, 1};
inline constexpr glm::vec4 Sage{0.56f, 0.67f, 0.52f, 1};
inline constexpr glm::vec4 Lawn{0.47f, 0.68f, 0.36f, 1};
inline constexpr glm::vec4 Hedge{0.27f, 0.50f, 0.27f, 1};
inline constexpr glm::vec4 Leaf{0.36f, 0.62f, 0.32f, 1};
inline constexpr glm::vec4 Soil{0.45f, 0.32f, 0.22f, 1};
inline constexpr glm::vec4 PathStone{0.82f, 0.76f, 0.66f, 1};
inline constexpr glm::vec4 Pavement{0.74f, 0.72f, 0.68f, 1};
inline constexpr glm::vec4 Asphalt{0.36f, 0.36f, 0.38f, 1};
inline constexpr glm::vec4 RoofTile{0.66f, 0.34f, 0.27f, 1};
inline constexpr glm::vec4 Glass{0.70f, 0.86f, 0.95f, 0.35f};
inline constexpr glm::vec4 Screen{0.12f, 0.14f, 0.18f, 1};
inline constexpr glm::vec4 FlowerRed{0.90f, 0.30f, 0.32f, 1};
inline constexpr glm::vec4 FlowerYellow{0.98f, 0.82f, 0.30f, 1};
inline constexpr glm::vec4 FlowerViolet{0.62f, 0.45f, 0.80f, 1};
}  // namespace palette

// A shared lit material of this colour (transparent when alpha is below 1).
std::shared_ptr<engine::Material> Mat(const glm::vec4& color, float gloss = 0.08f);
// A shared unlit material of this colour, for effects that glow.
std::shared_ptr<engine::Material> Glow(const glm::vec4& color);

// A child object drawing `mesh` with `material` at a local position and rotation (degrees).
engine::GameObject* Part(engine::World& w, engine::Transform* parent, const std::string& name,
                         std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                         glm::vec3 localPosition, glm::vec3 localEuler = glm::vec3(0.0f));
// Shaped parts whose `centre` is the middle of the shape, in the parent's space.
engine::GameObject* BoxPart(engine::World& w, engine::Transform* parent, const std::string& name, glm::vec3 size,
                            glm::vec3 centre, const glm::vec4& color, float roundness = 0.0f);
engine::GameObject* CylinderPart(engine::World& w, engine::Transform* parent, const std::string& name, float radius,
                                 float height, glm::vec3 centre, const glm::vec4& color);
engine::GameObject* SpherePart(engine::World& w, engine::Transform* parent, const std::string& name, float radius,
                               glm::vec3 centre, const glm::vec4& color);

// An empty object at a pose: a marker, a route point, a camera view.
engine::Transform* Spot(engine::World& w, engine::Transform* parent, const std::string& name, glm::vec3 position,
                        float yaw = 0.0f);

// Navigation: a box (in the object's local space) that walkers go around, or a walkable floor.
void AddBlocker(engine::GameObject* go, glm::vec3 centre, glm::vec3 size);
void AddWalkable(engine::GameObject* go, glm::vec3 centre, glm::vec3 size);
// A thin slab under the floor (top at the object's y) on the floor layer, for taps.
void AddFloorCollider(engine::GameObject* go, glm::vec3 centre, glm::vec2 size, int floorLayer);

}  // namespace game::house
