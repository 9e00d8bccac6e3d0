// Outside: the lawn round the house, the front garden with its flower beds (two watering routes)
// and hedge (the cutting route), the path to the gate, the fence, trees, the pavement the
// neighbours walk along and the street. Also the walkable ground of the navigation mesh and the
// floor collider that taps hit.
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/scenes/house/HouseKit.h"
#include "game/scenes/house/HouseParts.h"

namespace game::house {
namespace {
using glm::vec3;
using glm::vec4;
namespace p = palette;

engine::GameObject* Flat(engine::World& w, engine::Transform* parent, const std::string& name, float x0, float z0,
                         float x1, float z1, float y, const vec4& color) {
    engine::GameObject* go = Part(w, parent, name, engine::Primitives::Plane({x1 - x0, z1 - z0}, 1), Mat(color, 0.05f),
                                  {(x0 + x1) / 2, y, (z0 + z1) / 2});
    go->GetComponent<engine::MeshRenderer>()->castShadows = false;
    return go;
}

void Flower(engine::World& w, engine::Transform* parent, const std::string& name, vec3 at, const vec4& bloom) {
    engine::GameObject* f = w.CreateObject(name, parent);
    f->transform()->SetLocalPosition(at);
    CylinderPart(w, f->transform(), "Stem", 0.02f, 0.4f, {0, 0.2f, 0}, p::Hedge);
    SpherePart(w, f->transform(), "Leaves", 0.16f, {0, 0.22f, 0}, p::Leaf);
    for (int i = 0; i < 3; ++i) {
        const float a = 2.1f * static_cast<float>(i);
        SpherePart(w, f->transform(), "Bloom" + std::to_string(i + 1), 0.08f,
                   {0.09f * std::cos(a), 0.42f + 0.04f * static_cast<float>(i % 2), 0.09f * std::sin(a)}, bloom);
    }
}

void Tree(engine::World& w, engine::Transform* parent, const std::string& name, vec3 at, float size) {
    engine::GameObject* t = w.CreateObject(name, parent);
    t->transform()->SetLocalPosition(at);
    CylinderPart(w, t->transform(), "Trunk", 0.16f * size, 1.6f * size, {0, 0.8f * size, 0}, p::Walnut);
    SpherePart(w, t->transform(), "Crown", 1.0f * size, {0, 2.1f * size, 0}, p::Hedge);
    SpherePart(w, t->transform(), "CrownTop", 0.7f * size, {0.3f * size, 2.8f * size, 0.2f * size}, p::Leaf);
    AddBlocker(t, {0, 0.8f, 0}, {0.4f * size, 1.6f, 0.4f * size});
}

// A route of points to work at: the route's children in order, each facing its plant.
engine::Transform* Route(engine::World& w, engine::Transform* parent, const std::string& name,
                         const std::vector<vec3>& points, float yaw) {
    engine::Transform* route = w.CreateObject(name, parent)->transform();
    for (std::size_t i = 0; i < points.size(); ++i)
        Spot(w, route, name + "Point" + std::to_string(i + 1), points[i], yaw);
    return route;
}

void Fence(engine::World& w, engine::Transform* parent, float x0, float x1, float z, const std::string& name) {
    engine::GameObject* f = w.CreateObject(name, parent);
    BoxPart(w, f->transform(), "RailLow", {x1 - x0, 0.06f, 0.05f}, {(x0 + x1) / 2, 0.3f, z}, p::White);
    BoxPart(w, f->transform(), "RailHigh", {x1 - x0, 0.06f, 0.05f}, {(x0 + x1) / 2, 0.7f, z}, p::White);
    int i = 0;
    for (float x = x0 + 0.1f; x < x1; x += 0.45f)
        BoxPart(w, f->transform(), "Picket" + std::to_string(++i), {0.09f, 0.9f, 0.04f}, {x, 0.45f, z + 0.03f},
                p::White, 0.02f);
    engine::GameObject* blocker = w.CreateObject("Blocker", f->transform());
    blocker->transform()->SetLocalPosition({(x0 + x1) / 2, 0.5f, z});
    AddBlocker(blocker, vec3(0), {x1 - x0, 1.0f, 0.12f});
}
}  // namespace

void BuildGarden(engine::World& w, House& house, const HouseLayout& l) {
    engine::Transform* g = w.CreateObject("Outside", house.root->transform())->transform();
    const float gx0 = l.groundMinX, gx1 = l.groundMaxX, back = l.houseMaxZ + 4.0f;

    // Ground: lawn all round, the pavement and the street.
    engine::GameObject* ground = w.CreateObject("Ground", g);
    // The lawn reaches past the view's edges; walkers keep to the part round the house.
    Flat(w, ground->transform(), "Lawn", gx0 - 30, l.gardenMinZ, gx1 + 30, back + 30, -0.01f, p::Lawn);
    Flat(w, ground->transform(), "Pavement", gx0, l.sidewalkMinZ, gx1, l.gardenMinZ, -0.005f, p::Pavement);
    BoxPart(w, ground->transform(), "Kerb", {gx1 - gx0, 0.1f, 0.18f}, {0, -0.03f, l.sidewalkMinZ}, p::PathStone);
    Flat(w, ground->transform(), "Street", gx0 - 20, l.streetMinZ, gx1 + 20, l.sidewalkMinZ, -0.06f, p::Asphalt);
    Flat(w, ground->transform(), "FarVerge", gx0 - 20, l.streetMinZ - 6, gx1 + 20, l.streetMinZ, -0.05f, p::Lawn);
    for (int i = 0; i < 9; ++i) {
        const float x = gx0 - 6 + 5.0f * static_cast<float>(i);
        Flat(w, ground->transform(), "Lane" + std::to_string(i + 1), x, (l.streetMinZ + l.sidewalkMinZ) / 2 - 0.08f,
             x + 2.2f, (l.streetMinZ + l.sidewalkMinZ) / 2 + 0.08f, -0.055f, p::White);
    }
    // Walkers walk on the lawn, the garden and the pavement (not the street), and taps land on
    // all of it; the house's floors sit on the same level.
    AddWalkable(ground, {0, -0.05f, (l.sidewalkMinZ + back) / 2}, {gx1 - gx0, 0.1f, back - l.sidewalkMinZ});
    AddFloorCollider(ground, {0, 0, (l.sidewalkMinZ + back) / 2}, {gx1 - gx0, back - l.sidewalkMinZ}, l.floorLayer);

    // The front garden: a stone path from the door to the gate, beds and a hedge.
    engine::Transform* garden = w.CreateObject("FrontGarden", g)->transform();
    for (int i = 0; i < 8; ++i) {
        const float z = -0.5f - 0.78f * static_cast<float>(i);
        BoxPart(w, garden, "PathStone" + std::to_string(i + 1), {0.9f, 0.04f, 0.62f}, {0.5f, 0.0f, z}, p::PathStone,
                0.05f);
    }
    Fence(w, garden, gx0, -0.3f, l.gardenMinZ, "FenceLeft");
    Fence(w, garden, 1.3f, gx1, l.gardenMinZ, "FenceRight");
    for (float x : {-0.3f, 1.3f})
        BoxPart(w, garden, x < 0 ? "GatePostL" : "GatePostR", {0.14f, 1.1f, 0.14f}, {x, 0.55f, l.gardenMinZ}, p::White,
                0.02f);

    // Watering route 1: the flower bed along the left of the house front.
    BoxPart(w, garden, "FlowerBedLeft", {5.8f, 0.14f, 0.9f}, {-4.6f, 0.05f, -0.95f}, p::Soil, 0.05f);
    const vec4 blooms[] = {p::FlowerRed, p::FlowerYellow, p::FlowerViolet, p::Rose};
    for (int i = 0; i < 7; ++i)
        Flower(w, garden, "BedFlower" + std::to_string(i + 1), {-7.1f + 0.85f * static_cast<float>(i), 0.1f, -0.95f},
               blooms[i % 4]);
    engine::GameObject* bed = w.CreateObject("FlowerBedBlocker", garden);
    bed->transform()->SetLocalPosition({-4.6f, 0.3f, -0.95f});
    AddBlocker(bed, vec3(0), {5.8f, 0.6f, 0.9f});
    house.gardenWatering.push_back(
        Route(w, garden, "GardenWatering1", {{-6.3f, 0, -1.85f}, {-4.6f, 0, -1.85f}, {-2.9f, 0, -1.85f}}, 0));

    // Watering route 2: flower pots along the right of the house front.
    for (int i = 0; i < 3; ++i) {
        const float x = 3.6f + 2.0f * static_cast<float>(i);
        engine::GameObject* pot = w.CreateObject("FlowerPot" + std::to_string(i + 1), garden);
        pot->transform()->SetLocalPosition({x, 0, -0.7f});
        CylinderPart(w, pot->transform(), "Pot", 0.28f, 0.42f, {0, 0.21f, 0}, p::Terracotta);
        Flower(w, pot->transform(), "Flower", {0, 0.38f, 0}, blooms[(i + 1) % 4]);
        AddBlocker(pot, {0, 0.3f, 0}, {0.56f, 0.6f, 0.56f});
    }
    house.gardenWatering.push_back(
        Route(w, garden, "GardenWatering2", {{3.6f, 0, -1.45f}, {5.6f, 0, -1.45f}, {7.6f, 0, -1.45f}}, 0));

    // The cutting route: the hedge across the right of the garden, worked from the house side.
    engine::GameObject* hedge = w.CreateObject("Hedge", garden);
    for (int i = 0; i < 6; ++i)
        BoxPart(w, hedge->transform(), "Bush" + std::to_string(i + 1), {1.05f, 0.9f, 0.7f},
                {3.4f + 1.0f * static_cast<float>(i), 0.45f, -4.6f}, i % 2 ? p::Hedge : p::Leaf, 0.3f);
    engine::GameObject* hedgeBlock = w.CreateObject("Blocker", hedge->transform());
    hedgeBlock->transform()->SetLocalPosition({5.9f, 0.45f, -4.6f});
    AddBlocker(hedgeBlock, vec3(0), {6.1f, 0.9f, 0.7f});
    house.gardenCutting.push_back(
        Route(w, garden, "GardenCutting1", {{4.0f, 0, -3.75f}, {5.9f, 0, -3.75f}, {7.8f, 0, -3.75f}}, 180));

    // A bench and a bird bath on the left lawn, trees at the corners, a mailbox by the gate.
    engine::Transform* bench = w.CreateObject("GardenBench", garden)->transform();
    bench->SetLocalPosition({-6.5f, 0, -4.6f});
    BoxPart(w, bench, "Seat", {1.4f, 0.06f, 0.45f}, {0, 0.45f, 0}, p::Oak, 0.02f);
    BoxPart(w, bench, "Back", {1.4f, 0.4f, 0.05f}, {0, 0.72f, -0.22f}, p::Oak, 0.02f);
    for (float x : {-0.6f, 0.6f})
        BoxPart(w, bench, x < 0 ? "LegL" : "LegR", {0.06f, 0.45f, 0.4f}, {x, 0.22f, 0}, p::Charcoal);
    AddBlocker(bench->gameObject(), {0, 0.4f, 0}, {1.4f, 0.8f, 0.5f});
    engine::Transform* bath = w.CreateObject("BirdBath", garden)->transform();
    bath->SetLocalPosition({-3.2f, 0, -4.2f});
    CylinderPart(w, bath, "Stem", 0.08f, 0.7f, {0, 0.35f, 0}, p::PathStone);
    CylinderPart(w, bath, "Basin", 0.32f, 0.08f, {0, 0.74f, 0}, p::PathStone);
    CylinderPart(w, bath, "Water", 0.27f, 0.02f, {0, 0.785f, 0}, p::WallSky);
    AddBlocker(bath->gameObject(), {0, 0.4f, 0}, {0.6f, 0.8f, 0.6f});
    engine::Transform* mailbox = w.CreateObject("Mailbox", garden)->transform();
    mailbox->SetLocalPosition({2.0f, 0, l.gardenMinZ + 0.3f});
    CylinderPart(w, mailbox, "Post", 0.04f, 1.0f, {0, 0.5f, 0}, p::Walnut);
    BoxPart(w, mailbox, "Box", {0.26f, 0.24f, 0.42f}, {0, 1.1f, 0}, p::Terracotta, 0.06f);
    Tree(w, g, "TreeFrontLeft", {-11.0f, 0, -3.5f}, 1.2f);
    Tree(w, g, "TreeFrontRight", {11.2f, 0, -2.2f}, 1.0f);
    Tree(w, g, "TreeBackLeft", {-11.5f, 0, 8.5f}, 1.3f);
    Tree(w, g, "TreeBackRight", {11.5f, 0, 10.0f}, 1.1f);
    Tree(w, g, "TreeBehind", {-3.0f, 0, 13.2f}, 1.2f);

    // Across the street: lamp posts and low garden walls of the neighbours.
    for (int i = 0; i < 3; ++i) {
        const float x = -9.0f + 9.0f * static_cast<float>(i);
        engine::Transform* lamp = w.CreateObject("StreetLamp" + std::to_string(i + 1), g)->transform();
        lamp->SetLocalPosition({x + 2.5f, 0, l.streetMinZ - 0.4f});
        CylinderPart(w, lamp, "Pole", 0.05f, 3.2f, {0, 1.6f, 0}, p::Charcoal);
        SpherePart(w, lamp, "Lantern", 0.18f, {0, 3.25f, 0}, vec4(1.0f, 0.93f, 0.7f, 1));
        AddBlocker(lamp->gameObject(), {0, 1, 0}, {0.2f, 2, 0.2f});
        BoxPart(w, g, "FarWall" + std::to_string(i + 1), {7.0f, 0.7f, 0.3f}, {x, 0.35f, l.streetMinZ - 1.0f},
                i % 2 ? p::PathStone : p::WallBlush, 0.04f);
    }
}

}  // namespace game::house
