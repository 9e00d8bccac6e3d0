#include "game/scenes/house/Furniture.h"

#include <algorithm>
#include <functional>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Primitives.h"
#include "game/scenes/house/HouseKit.h"

namespace game::house {
namespace {
using glm::vec3;
using glm::vec4;
namespace p = palette;
using Model = std::function<void(engine::World&, engine::Transform*, int)>;

vec4 Pick(int variant, vec4 a, vec4 b, vec4 c) { return variant == 1 ? b : variant == 2 ? c : a; }

void Legs(engine::World& w, engine::Transform* m, float halfX, float halfZ, float height, const vec4& color,
          float radius = 0.035f) {
    int i = 0;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            CylinderPart(w, m, "Leg" + std::to_string(++i), radius, height, {sx * halfX, height / 2, sz * halfZ},
                         color);
}

void Sofa(engine::World& w, engine::Transform* m, int v, const vec4& fabric) {
    const vec4 wood = Pick(v, p::Walnut, p::Oak, p::Charcoal);
    const float width = v == 2 ? 1.8f : 2.0f;
    BoxPart(w, m, "Base", {width, 0.28f, 0.9f}, {0, 0.22f, 0}, fabric, 0.06f);
    for (int i = 0; i < 2; ++i) {
        const float x = (i == 0 ? -1 : 1) * (width / 4 - 0.05f);
        BoxPart(w, m, "Cushion" + std::to_string(i + 1), {width / 2 - 0.2f, 0.14f, 0.66f}, {x, 0.42f, 0.08f},
                fabric * vec4(1.08f, 1.08f, 1.08f, 1), 0.06f);
        BoxPart(w, m, "BackCushion" + std::to_string(i + 1), {width / 2 - 0.2f, 0.42f, 0.16f}, {x, 0.62f, -0.28f},
                fabric * vec4(1.05f, 1.05f, 1.05f, 1), 0.07f);
    }
    BoxPart(w, m, "Back", {width, 0.62f, 0.16f}, {0, 0.55f, -0.38f}, fabric, 0.06f);
    for (float sx : {-1.0f, 1.0f})
        BoxPart(w, m, sx < 0 ? "ArmLeft" : "ArmRight", {0.16f, 0.5f, 0.9f}, {sx * (width / 2 - 0.08f), 0.4f, 0},
                fabric * vec4(0.92f, 0.92f, 0.92f, 1), 0.07f);
    BoxPart(w, m, "Pillow", {0.36f, 0.3f, 0.1f}, {-width / 2 + 0.4f, 0.62f, -0.16f}, p::Mustard, 0.06f);
    Legs(w, m, width / 2 - 0.1f, 0.35f, 0.08f, wood, 0.03f);
}

void CoffeeTableRect(engine::World& w, engine::Transform* m, int v) {
    const vec4 top = Pick(v, p::Oak, p::White, p::Walnut);
    BoxPart(w, m, "Top", {1.1f, 0.06f, 0.6f}, {0, 0.42f, 0}, top, 0.02f);
    BoxPart(w, m, "Shelf", {0.95f, 0.03f, 0.48f}, {0, 0.15f, 0}, top * vec4(0.9f, 0.9f, 0.9f, 1));
    Legs(w, m, 0.48f, 0.24f, 0.4f, p::Walnut, 0.03f);
    BoxPart(w, m, "Magazine", {0.3f, 0.02f, 0.22f}, {0.25f, 0.46f, 0.05f}, p::Rose);
    CylinderPart(w, m, "Bowl", 0.12f, 0.06f, {-0.25f, 0.48f, 0}, p::Teal);
}

void CoffeeTableRound(engine::World& w, engine::Transform* m, int v) {
    const vec4 top = Pick(v, p::PaleWood, p::Terracotta, p::White);
    CylinderPart(w, m, "Top", 0.42f, 0.05f, {0, 0.42f, 0}, top);
    CylinderPart(w, m, "Stem", 0.05f, 0.38f, {0, 0.2f, 0}, p::Walnut);
    CylinderPart(w, m, "Foot", 0.22f, 0.03f, {0, 0.015f, 0}, p::Walnut);
    CylinderPart(w, m, "Vase", 0.06f, 0.2f, {0.1f, 0.55f, 0}, p::Teal);
    SpherePart(w, m, "Flowers", 0.1f, {0.1f, 0.7f, 0}, p::FlowerYellow);
}

void Rug(engine::World& w, engine::Transform* m, int v, vec3 size, const vec4& main, const vec4& border) {
    const vec4 body = Pick(v, main, p::Sage, p::Linen);
    BoxPart(w, m, "Border", {size.x, 0.012f, size.z}, {0, 0.006f, 0}, border, 0.0f);
    BoxPart(w, m, "Field", {size.x - 0.2f, 0.016f, size.z - 0.2f}, {0, 0.008f, 0}, body, 0.0f);
    BoxPart(w, m, "Stripe", {size.x - 0.5f, 0.02f, 0.12f}, {0, 0.01f, 0}, border, 0.0f);
}

void TvCabinet(engine::World& w, engine::Transform* m, int v) {
    const vec4 wood = Pick(v, p::Walnut, p::White, p::Oak);
    BoxPart(w, m, "Cabinet", {1.8f, 0.5f, 0.45f}, {0, 0.29f, 0}, wood, 0.03f);
    for (int i = 0; i < 3; ++i)
        BoxPart(w, m, "Drawer" + std::to_string(i + 1), {0.54f, 0.36f, 0.02f}, {-0.6f + 0.6f * i, 0.29f, 0.23f},
                wood * vec4(1.12f, 1.12f, 1.12f, 1));
    Legs(w, m, 0.8f, 0.16f, 0.04f, p::Charcoal, 0.02f);
    BoxPart(w, m, "Stand", {0.3f, 0.05f, 0.2f}, {0, 0.565f, -0.05f}, p::Charcoal);
    BoxPart(w, m, "TV", {1.3f, 0.76f, 0.06f}, {0, 1.0f, -0.08f}, p::Charcoal, 0.02f);
    BoxPart(w, m, "Screen", {1.22f, 0.68f, 0.01f}, {0, 1.0f, -0.045f}, vec4(0.22f, 0.32f, 0.44f, 1));
    BoxPart(w, m, "GameConsole", {0.3f, 0.06f, 0.22f}, {0.6f, 0.57f, 0.02f}, p::White, 0.02f);
}

void BookShelf(engine::World& w, engine::Transform* m, int v) {
    const vec4 wood = Pick(v, p::Oak, p::White, p::Walnut);
    BoxPart(w, m, "Back", {1.2f, 2.0f, 0.04f}, {0, 1.0f, -0.15f}, wood * vec4(0.85f, 0.85f, 0.85f, 1));
    for (float sx : {-1.0f, 1.0f})
        BoxPart(w, m, sx < 0 ? "SideL" : "SideR", {0.04f, 2.0f, 0.34f}, {sx * 0.58f, 1.0f, 0}, wood);
    const vec4 books[] = {p::Terracotta, p::Teal, p::Mustard, p::Navy, p::Rose, p::Sage};
    for (int s = 0; s < 5; ++s) {
        const float y = 0.02f + 0.48f * s;
        BoxPart(w, m, "Shelf" + std::to_string(s + 1), {1.14f, 0.04f, 0.32f}, {0, y, 0}, wood);
        if (s == 4) break;
        float x = -0.5f;
        for (int b = 0; x < 0.45f; ++b) {
            const float thick = 0.06f + 0.02f * ((b + s) % 3);
            const float tall = 0.26f + 0.04f * ((b * 7 + s) % 4);
            BoxPart(w, m, "Book" + std::to_string(s) + "_" + std::to_string(b), {thick, tall, 0.22f},
                    {x + thick / 2, y + 0.02f + tall / 2, 0.02f}, books[(b + s * 2) % 6]);
            x += thick + 0.01f;
            if (b == 5 + s) x += 0.15f;
        }
    }
}

void Console(engine::World& w, engine::Transform* m, int v) {
    const vec4 wood = Pick(v, p::PaleWood, p::Walnut, p::White);
    BoxPart(w, m, "Top", {1.1f, 0.05f, 0.35f}, {0, 0.8f, 0}, wood, 0.02f);
    BoxPart(w, m, "Drawer", {1.0f, 0.12f, 0.3f}, {0, 0.7f, 0}, wood * vec4(0.9f, 0.9f, 0.9f, 1));
    Legs(w, m, 0.5f, 0.14f, 0.78f, wood * vec4(0.8f, 0.8f, 0.8f, 1), 0.025f);
    CylinderPart(w, m, "LampBase", 0.08f, 0.3f, {-0.35f, 0.975f, 0}, p::Teal);
    Part(w, m, "LampShade", engine::Primitives::Cone(0.18f, 0.24f, 16), Mat(p::Linen), {-0.35f, 1.22f, 0});
    CylinderPart(w, m, "Vase", 0.07f, 0.28f, {0.3f, 0.965f, 0}, p::Terracotta);
    SpherePart(w, m, "Greens", 0.14f, {0.3f, 1.18f, 0}, p::Leaf);
}

void CornerTables(engine::World& w, engine::Transform* m, int v) {
    const vec4 wood = Pick(v, p::Oak, p::White, p::Charcoal);
    for (float sx : {-1.0f, 1.0f}) {
        engine::GameObject* t = w.CreateObject(sx < 0 ? "TableLeft" : "TableRight", m);
        t->transform()->SetLocalPosition({sx * 1.32f, 0, 0.05f});
        CylinderPart(w, t->transform(), "Top", 0.26f, 0.04f, {0, 0.56f, 0}, wood);
        CylinderPart(w, t->transform(), "Stem", 0.04f, 0.54f, {0, 0.27f, 0}, p::Walnut);
        CylinderPart(w, t->transform(), "Foot", 0.16f, 0.03f, {0, 0.015f, 0}, p::Walnut);
        CylinderPart(w, t->transform(), "LampBase", 0.07f, 0.22f, {0, 0.69f, 0}, sx < 0 ? p::Mustard : p::Rose);
        Part(w, t->transform(), "LampShade", engine::Primitives::Cone(0.16f, 0.2f, 16), Mat(p::Linen), {0, 0.9f, 0});
    }
}

void DiningTable(engine::World& w, engine::Transform* m, int v) {
    const vec4 wood = Pick(v, p::Oak, p::Walnut, p::White);
    BoxPart(w, m, "Top", {1.6f, 0.06f, 0.9f}, {0, 0.75f, 0}, wood, 0.02f);
    Legs(w, m, 0.7f, 0.36f, 0.72f, wood * vec4(0.85f, 0.85f, 0.85f, 1), 0.04f);
    BoxPart(w, m, "Runner", {1.3f, 0.01f, 0.3f}, {0, 0.785f, 0}, p::Linen);
    CylinderPart(w, m, "FruitBowl", 0.18f, 0.08f, {0, 0.82f, 0}, p::White);
    SpherePart(w, m, "Apple", 0.06f, {0.05f, 0.88f, 0.03f}, p::FlowerRed);
    SpherePart(w, m, "Orange", 0.065f, {-0.07f, 0.88f, -0.02f}, p::Mustard);
}

void Chair(engine::World& w, engine::Transform* parent, const std::string& name, vec3 at, float yaw, const vec4& wood,
           const vec4& seat) {
    engine::GameObject* c = w.CreateObject(name, parent);
    c->transform()->SetLocalPosition(at);
    c->transform()->SetLocalRotation(engine::Transform::Euler({0, yaw, 0}));
    engine::Transform* t = c->transform();
    BoxPart(w, t, "Seat", {0.44f, 0.06f, 0.42f}, {0, 0.46f, 0}, seat, 0.02f);
    BoxPart(w, t, "Back", {0.44f, 0.46f, 0.05f}, {0, 0.72f, -0.2f}, wood, 0.02f);
    Legs(w, t, 0.18f, 0.17f, 0.44f, wood, 0.02f);
}

void Chairs(engine::World& w, engine::Transform* m, int v) {
    const vec4 wood = Pick(v, p::Walnut, p::Oak, p::Charcoal);
    const vec4 seat = Pick(v, p::Terracotta, p::Teal, p::Mustard);
    int i = 0;
    for (float sz : {-1.0f, 1.0f})
        for (float sx : {-1.0f, 1.0f})
            Chair(w, m, "Chair" + std::to_string(++i), {sx * 0.42f, 0, sz * 0.72f}, sz < 0 ? 0.0f : 180.0f, wood, seat);
}

void Bed(engine::World& w, engine::Transform* m, vec3 size, const vec4& frame, const vec4& duvet, int pillows) {
    BoxPart(w, m, "Frame", {size.x, 0.3f, size.z}, {0, 0.17f, 0}, frame, 0.03f);
    BoxPart(w, m, "Mattress", {size.x - 0.1f, 0.22f, size.z - 0.12f}, {0, 0.42f, 0.02f}, p::White, 0.06f);
    BoxPart(w, m, "Headboard", {size.x, 0.9f + 0.1f * pillows, 0.1f}, {0, 0.55f + 0.05f * pillows, -size.z / 2 + 0.05f},
            frame, 0.04f);
    BoxPart(w, m, "Duvet", {size.x - 0.06f, 0.08f, size.z * 0.62f}, {0, 0.54f, size.z * 0.17f}, duvet, 0.04f);
    BoxPart(w, m, "DuvetFold", {size.x - 0.04f, 0.1f, 0.16f}, {0, 0.56f, size.z * 0.17f - size.z * 0.31f},
            duvet * vec4(1.12f, 1.12f, 1.12f, 1), 0.05f);
    for (int i = 0; i < pillows; ++i) {
        const float x = pillows == 1 ? 0.0f : (i == 0 ? -1 : 1) * size.x / 4;
        BoxPart(w, m, "Pillow" + std::to_string(i + 1), {pillows == 1 ? size.x * 0.6f : size.x * 0.4f, 0.12f, 0.34f},
                {x, 0.59f, -size.z / 2 + 0.32f}, p::Linen, 0.06f);
    }
}

void DoubleBed(engine::World& w, engine::Transform* m, int v) {
    Bed(w, m, {1.8f, 0, 2.2f}, Pick(v, p::Walnut, p::PaleWood, p::Navy), Pick(v, p::Rose, p::Sage, p::Mustard), 2);
}

void KidsBed(engine::World& w, engine::Transform* m, int v) {
    Bed(w, m, {1.0f, 0, 2.0f}, Pick(v, p::PaleWood, p::White, p::Teal), Pick(v, p::Navy, p::Terracotta, p::Sage), 1);
    for (int i = 0; i < 3; ++i)
        SpherePart(w, m, "Star" + std::to_string(i + 1), 0.05f, {-0.25f + 0.25f * i, 0.6f, 0.2f + 0.25f * (i % 2)},
                   p::FlowerYellow);
}

void MirrorTable(engine::World& w, engine::Transform* m, int v) {
    const vec4 wood = Pick(v, p::White, p::PaleWood, p::Walnut);
    BoxPart(w, m, "Top", {1.0f, 0.05f, 0.45f}, {0, 0.74f, 0}, wood, 0.02f);
    for (float sx : {-1.0f, 1.0f})
        BoxPart(w, m, sx < 0 ? "DrawersL" : "DrawersR", {0.3f, 0.7f, 0.42f}, {sx * 0.34f, 0.36f, 0}, wood, 0.02f);
    BoxPart(w, m, "MirrorFrame", {0.66f, 0.82f, 0.04f}, {0, 1.2f, -0.18f}, p::Mustard, 0.03f);
    BoxPart(w, m, "Mirror", {0.56f, 0.72f, 0.01f}, {0, 1.2f, -0.155f}, vec4(0.82f, 0.9f, 0.96f, 1));
    CylinderPart(w, m, "Perfume", 0.04f, 0.12f, {0.3f, 0.83f, 0.05f}, p::Rose);
    CylinderPart(w, m, "Stool", 0.2f, 0.42f, {0, 0.21f, 0.45f}, p::Rose);
}

using Boxes = std::vector<std::pair<vec3, vec3>>;  // centre, size

struct Spec {
    Spec(Model m, vec3 f, bool b = true, Boxes c = {})
        : model(std::move(m)), footprint(f), blocks(b), colliders(std::move(c)) {}
    Model model;
    vec3 footprint;   // x, height, z (local)
    bool blocks;      // walkers go around it (rugs are walked over)
    Boxes colliders;  // empty: the footprint
};

const std::map<std::string, Spec>& Specs() {
    static const std::map<std::string, Spec> specs = {
        {"DoubleBed", {DoubleBed, {1.8f, 1.1f, 2.2f}}},
        {"KidsBed", {KidsBed, {1.0f, 1.0f, 2.0f}}},
        {"CoffeeTableLounge", {CoffeeTableRect, {1.1f, 0.5f, 0.6f}}},
        {"CoffeeTableBedroom", {CoffeeTableRound, {0.84f, 0.5f, 0.84f}}},
        {"SofaLounge",
         {[](auto& w, auto* m, int v) { Sofa(w, m, v, Pick(v, p::Teal, p::Navy, p::Sage)); }, {2.0f, 0.85f, 0.9f}}},
        {"SofaBedroom",
         {[](auto& w, auto* m, int v) { Sofa(w, m, v, Pick(v, p::Rose, p::Mustard, p::Linen)); }, {2.0f, 0.85f, 0.9f}}},
        {"RugA",
         {[](auto& w, auto* m, int v) {
              Rug(w, m, v, {2.6f, 0, 1.8f}, p::Terracotta, p::Linen);
          },
          {2.6f, 0.03f, 1.8f},
          false}},
        {"RugB",
         {[](auto& w, auto* m, int v) {
              Rug(w, m, v, {2.4f, 0, 1.5f}, p::Rose, p::White);
          },
          {2.4f, 0.03f, 1.5f},
          false}},
        {"RugC",
         {[](auto& w, auto* m, int v) {
              Rug(w, m, v, {2.0f, 0, 1.6f}, p::Teal, p::FlowerYellow);
          },
          {2.0f, 0.03f, 1.6f},
          false}},
        {"RugD",
         {[](auto& w, auto* m, int v) {
              Rug(w, m, v, {3.6f, 0, 0.9f}, p::Mustard, p::Terracotta);
          },
          {3.6f, 0.03f, 0.9f},
          false}},
        {"DiningTable", {DiningTable, {1.6f, 0.8f, 0.9f}}},
        {"BookShelf", {BookShelf, {1.2f, 2.0f, 0.35f}}},
        {"TVCabinet", {TvCabinet, {1.8f, 1.4f, 0.45f}}},
        {"MirrorTable", {MirrorTable, {1.0f, 1.6f, 0.45f}, true, {{{0, 0.8f, 0}, {1.0f, 1.6f, 0.45f}}}}},
        {"Console", {Console, {1.1f, 0.85f, 0.35f}}},
        {"CornerTables",
         {CornerTables,
          {3.2f, 0.7f, 0.6f},
          true,
          {{{-1.32f, 0.45f, 0.05f}, {0.55f, 0.9f, 0.55f}}, {{1.32f, 0.45f, 0.05f}, {0.55f, 0.9f, 0.55f}}}}},
        {"Chairs",
         {Chairs,
          {1.4f, 0.95f, 1.9f},
          true,
          {{{0, 0.5f, -0.72f}, {1.3f, 1.0f, 0.5f}}, {{0, 0.5f, 0.72f}, {1.3f, 1.0f, 0.5f}}}}},
    };
    return specs;
}
}  // namespace

const std::vector<std::string>& FurnitureTypeNames() {
    static const std::vector<std::string> names = {
        "DoubleBed",
        "KidsBed",
        "CoffeeTableLounge",
        "CoffeeTableBedroom",
        "SofaLounge",
        "SofaBedroom",
        "RugA",
        "RugB",
        "RugC",
        "RugD",
        "DiningTable",
        "BookShelf",
        "TVCabinet",
        "MirrorTable",
        "Console",
        "CornerTables",
        "Chairs",
    };
    return names;
}

engine::GameObject* BuildFurnitureModel(engine::World& w, engine::Transform* parent, const std::string& type,
                                        int variant, const std::string& name) {
    const auto it = Specs().find(type);
    if (it == Specs().end()) {
        engine::Log::Error("No furniture model for the type " + type);
        return nullptr;
    }
    engine::GameObject* model = w.CreateObject(name, parent);
    it->second.model(w, model->transform(), variant);
    return model;
}

engine::GameObject* BuildFurniturePiece(engine::World& w, engine::Transform* parent, const std::string& type,
                                        HouseSpot at, const HouseLayout& layout) {
    const auto it = Specs().find(type);
    if (it == Specs().end()) {
        engine::Log::Error("No furniture piece for the type " + type);
        return nullptr;
    }
    const Spec& spec = it->second;
    engine::GameObject* piece = w.CreateObject(type, parent);
    piece->layer = layout.furnitureLayer;
    piece->transform()->SetPosition(at.position);
    piece->transform()->SetRotation(engine::Transform::Euler({0, at.yaw, 0}));
    BuildFurnitureModel(w, piece->transform(), type, 0);

    const vec3 f = spec.footprint;
    auto colliders = spec.colliders;
    if (colliders.empty()) colliders.push_back({{0, f.y / 2, 0}, f});
    for (const auto& [centre, size] : colliders) {
        auto* box = piece->AddComponent<engine::BoxCollider>();
        box->SetCenter(centre);
        box->SetSize(size);
        if (spec.blocks) AddBlocker(piece, centre, size);
    }
    // The close view of the piece: in front of it, above, looking down at its middle.
    engine::Transform* view = w.CreateObject("CameraView", piece->transform())->transform();
    const float reach = std::max(f.x, f.z) * 0.9f + 1.4f;
    view->SetLocalPosition({0, f.y * 0.5f + 1.6f, reach});
    view->LookAt(piece->transform()->TransformPoint({0, f.y * 0.4f, 0}));
    return piece;
}

}  // namespace game::house
