/*
 * Builds the furniture pieces from a table of sizes per type, then finds a spot on each piece
 * where a press can reach it. The size entry drives a piece's colliders, walker blockers, camera
 * pose and first press point, while the visible model comes from a separate table through
 * BuildFurnitureModel. Pieces are built one at a time without regard to each other, so
 * PlacePressPoints has to run once they all stand in their final poses: it compares their
 * colliders to see which piece covers which.
 */
#include "game/scenes/house/Furniture.h"

#include <algorithm>
#include <functional>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Primitives.h"
#include "game/scenes/house/FurnitureModels.h"
#include "game/scenes/house/FurnitureOptions.h"
#include "game/scenes/house/HouseKit.h"

namespace game::house {
namespace {
using glm::vec3;
using Boxes = std::vector<std::pair<vec3, vec3>>;  // centre, size

struct Spec {
    // The defaults let a row give the size alone; the piece then blocks walkers and collides as
    // one box.
    Spec(vec3 f, bool b = true, Boxes c = {}) : footprint(f), blocks(b), colliders(std::move(c)) {}
    vec3 footprint;   // x, height, z (local)
    bool blocks;      // walkers go around it (rugs are walked over)
    // The footprint still sets the camera pose and the first press point when boxes are listed
    // here.
    Boxes colliders;  // empty: the footprint
};

const std::map<std::string, Spec>& Specs() {
    // CornerTables and Chairs are pairs in one piece, so they list two boxes and leave the space
    // between them open: each corner table's box reaches in to 1.32 - 0.275 = 1.045 from the
    // middle. The keys have to match FurnitureTypeNames, or BuildFurniturePiece refuses the type.
    static const std::map<std::string, Spec> specs = {
        {"DoubleBed", {{1.8f, 1.1f, 2.2f}}},
        {"KidsBed", {{1.0f, 1.0f, 2.0f}}},
        {"CoffeeTableLounge", {{1.1f, 0.5f, 0.6f}}},
        {"CoffeeTableBedroom", {{0.84f, 0.5f, 0.84f}}},
        {"SofaLounge", {{2.0f, 0.85f, 0.9f}}},
        {"SofaBedroom", {{2.0f, 0.85f, 0.9f}}},
        {"RugA", {{2.6f, 0.03f, 1.8f}, false}},
        {"RugB", {{2.4f, 0.03f, 1.5f}, false}},
        {"RugC", {{2.0f, 0.03f, 1.6f}, false}},
        {"RugD", {{3.6f, 0.03f, 0.9f}, false}},
        {"DiningTable", {{1.6f, 0.8f, 0.9f}}},
        {"BookShelf", {{1.2f, 2.0f, 0.35f}}},
        {"TVCabinet", {{1.8f, 1.4f, 0.45f}}},
        {"MirrorTable", {{1.0f, 1.6f, 0.45f}, true, {{{0, 0.8f, 0}, {1.0f, 1.6f, 0.45f}}}}},
        {"Console", {{1.1f, 0.85f, 0.35f}}},
        {"CornerTables",
         {{3.2f, 0.7f, 0.6f},
          true,
          {{{-1.32f, 0.45f, 0.05f}, {0.55f, 0.9f, 0.55f}}, {{1.32f, 0.45f, 0.05f}, {0.55f, 0.9f, 0.55f}}}}},
        {"Chairs",
         {{1.4f, 0.95f, 1.9f},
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
    // Type and variant are checked here because FurnitureModelParts answers a bad one with an
    // empty part list, which would become an empty object with no error line.
    const auto& models = FurnitureModels(type);
    if (models.empty()) {
        engine::Log::Error("No furniture model for the type " + type);
        return nullptr;
    }
    if (variant < 0 || variant >= static_cast<int>(models.size())) {
        engine::Log::Error("The type " + type + " has no model " + std::to_string(variant));
        return nullptr;
    }
    return BuildModelObjects(w, parent, FurnitureModelParts(type, variant), name);
}

engine::GameObject* BuildFurniturePiece(engine::World& w, engine::Transform* parent, const std::string& type,
                                        HouseSpot at, const HouseLayout& layout) {
    const auto it = Specs().find(type);
    // Checked before anything is created, so a refused type leaves no half-built object behind.
    if (it == Specs().end()) {
        engine::Log::Error("No furniture piece for the type " + type);
        return nullptr;
    }
    const Spec& spec = it->second;
    engine::GameObject* piece = w.CreateObject(type, parent);
    piece->layer = layout.furnitureLayer;
    // The pose has to be set before the camera view is aimed below, since that target is turned
    // into world space through this transform.
    piece->transform()->SetPosition(at.position);
    piece->transform()->SetRotation(engine::Transform::Euler({0, at.yaw, 0}));
    BuildFurnitureModel(w, piece->transform(), type, 0);

    const vec3 f = spec.footprint;
    auto colliders = spec.colliders;
    // The origin lies on the floor, so the box is raised by half its height: DoubleBed gets centre
    // (0, 0.55, 0) and size (1.8, 1.1, 2.2).
    if (colliders.empty()) colliders.push_back({{0, f.y / 2, 0}, f});
    for (const auto& [centre, size] : colliders) {
        auto* box = piece->AddComponent<engine::BoxCollider>();
        box->SetCenter(centre);
        box->SetSize(size);
        if (spec.blocks) AddBlocker(piece, centre, size);
    }
    // The close view of the piece: in front of it, above, looking down at its middle.
    engine::Transform* view = w.CreateObject("CameraView", piece->transform())->transform();
    // Larger pieces are viewed from further off. DoubleBed gives 2.2 * 0.9 + 1.4 = 3.38 in front,
    // at height 0.55 + 1.6 = 2.15, aimed at a point 0.44 above the floor.
    const float reach = std::max(f.x, f.z) * 0.9f + 1.4f;
    view->SetLocalPosition({0, f.y * 0.5f + 1.6f, reach});
    view->LookAt(piece->transform()->TransformPoint({0, f.y * 0.4f, 0}));
    // Where a finger presses the piece (moved off anything standing on it by PlacePressPoints).
    w.CreateObject("PressPoint", piece->transform())->transform()->SetLocalPosition({0, f.y * 0.8f, 0});
    MakeChangeable(piece, type);
    return piece;
}

namespace {
// A collider's extent along the world axes, kept with its piece so that a piece's own boxes can be
// left out of the hidden test.
struct WorldBox {
    const engine::GameObject* piece;
    glm::vec3 min, max;
};

// A turned collider no longer lines up with the world axes, so its eight corners are transformed
// and the smallest upright box around them is taken. A sofa box of 2.0 by 0.9 after a quarter turn
// measures 0.9 in x and 2.0 in z.
std::vector<WorldBox> WorldBoxes(const engine::GameObject* piece) {
    std::vector<WorldBox> out;
    for (engine::BoxCollider* box : piece->GetComponents<engine::BoxCollider>()) {
        // Starts inside out, so that the first corner replaces both limits.
        WorldBox b{piece, glm::vec3(1e9f), glm::vec3(-1e9f)};
        for (float sx : {-0.5f, 0.5f})
            for (float sy : {-0.5f, 0.5f})
                for (float sz : {-0.5f, 0.5f}) {
                    const vec3 corner =
                        piece->transform()->TransformPoint(box->center() + box->size() * vec3(sx, sy, sz));
                    b.min = glm::min(b.min, corner);
                    b.max = glm::max(b.max, corner);
                }
        out.push_back(b);
    }
    return out;
}
}  // namespace

// The boxes of all pieces are gathered before any point is placed, so the map's order does not
// affect what counts as covered. The map must hold no null pieces, which BuildFurniturePiece
// returns for an unknown type.
void PlacePressPoints(const std::map<std::string, engine::GameObject*>& pieces) {
    std::vector<WorldBox> all;
    for (const auto& [type, piece] : pieces)
        for (const WorldBox& b : WorldBoxes(piece)) all.push_back(b);
    // A point is hidden when another piece stands over it: inside that piece's footprint (with a
    // margin) and lower than its top.
    auto hidden = [&](const engine::GameObject* piece, vec3 p) {
        constexpr float kMargin = 0.2f;
        // Comparing with the top is what tells a table from the rug under it. A rug's point at
        // 0.024 lies below a table top at 0.5 and is hidden, while the table's own point at 0.4 is
        // well above the rug's 0.03 and is not.
        for (const WorldBox& b : all)
            if (b.piece != piece && p.x > b.min.x - kMargin && p.x < b.max.x + kMargin && p.z > b.min.z - kMargin &&
                p.z < b.max.z + kMargin && b.max.y > p.y - 0.02f)
                return true;
        return false;
    };
    // Fractions of the box's half size, tried in this order, so the middle wins when it is free.
    // With CoffeeTableLounge centred on RugA, both unturned, the table covers x within 0.75 and z
    // within 0.5; the next try, (0.7, 0.7), lands at x 0.91, z 0.63 and is free.
    static const glm::vec2 kTries[] = {{0, 0},          {0.7f, 0.7f},    {-0.7f, 0.7f},   {0.7f, -0.7f}, {-0.7f, -0.7f},
                                       {0.7f, 0},       {-0.7f, 0},      {0, 0.7f},       {0, -0.7f},    {0.85f, 0.85f},
                                       {-0.85f, 0.85f}, {0.85f, -0.85f}, {-0.85f, -0.85f}};
    for (const auto& [type, piece] : pieces) {
        engine::Transform* point = piece->transform()->Find("PressPoint");
        if (!point) continue;
        bool placed = false;
        // A piece with two boxes moves on to the second when each try on the first is covered.
        for (const WorldBox& b : WorldBoxes(piece)) {
            for (glm::vec2 t : kTries) {
                const vec3 mid = (b.min + b.max) * 0.5f, half = (b.max - b.min) * 0.5f;
                const vec3 p{mid.x + t.x * half.x, b.min.y + (b.max.y - b.min.y) * 0.8f, mid.z + t.y * half.z};
                if (hidden(piece, p)) continue;
                // A world position, unlike the local one the point got when the piece was built.
                point->SetPosition(p);
                placed = true;
                break;
            }
            if (placed) break;
        }
        // The point then keeps the position it had before.
        if (!placed) engine::Log::Warning("No free spot to press on the furniture piece " + type);
    }
}

}  // namespace game::house
