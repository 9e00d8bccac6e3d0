// Floors, walls with their openings and windows, the doors and the walls' cut-away.
#include <algorithm>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/camera/WindowsCameraDirection.h"
#include "game/household/DoorController.h"
#include "game/scenes/house/HouseKit.h"
#include "game/scenes/house/HouseParts.h"

namespace game::house {
namespace {
using glm::vec3;
using glm::vec4;
namespace p = palette;

constexpr float kThick = 0.2f;
constexpr float kStub = 0.32f;  // the low wall that stays when the wall above hides
// Lintels start at this height. The door leaf tops out at 1.03 + 1.01 = 2.04, which leaves 6 cm of
// clearance under them.
constexpr float kDoorTop = 2.1f;

// Distances count from the wall's start point, not from the world origin. Two bare numbers such as
// {1.1f, 2.0f} make a door, because the door flag defaults to true; sill and top matter for
// windows alone.
struct Opening {
    float from, to;    // along the wall
    bool door = true;  // a door opening runs to the floor; a window sits in the wall
    float sill = 0.9f, top = 2.0f;
};

// A wall has to run along x or z, since its boxes are sized on those axes, and its ends must
// differ because the direction is divided by the length. Swapping start and end would mirror the
// openings, which are measured from start.
struct WallSpec {
    std::string name;
    vec3 start;  // x, z of one end (y ignored)
    vec3 end;
    vec4 color;
    vec3 seenFrom;  // the side from which the wall may be seen
    std::vector<Opening> openings;
};

// Takes a fraction of the wall from 0 to 1, unlike Piece, which takes distances.
vec3 Along(const WallSpec& s, float t) { return s.start + (s.end - s.start) * t; }

// A wall piece between two distances along the wall, from height y0 to y1.
engine::GameObject* Piece(engine::World& w, engine::Transform* parent, const std::string& name, const WallSpec& s,
                          float a, float b, float y0, float y1, const vec4& color) {
    const float length = glm::length(s.end - s.start);
    const vec3 dir = (s.end - s.start) / length;
    const bool alongX = std::abs(dir.x) > 0.5f;
    // The box is centred between a and b. On a wall starting at x = -1 and running towards +x, a =
    // 2 and b = 3 give a centre at x = 1.5 and a box 1 long.
    const vec3 mid = s.start + dir * ((a + b) / 2);
    const vec3 size = alongX ? vec3(b - a, y1 - y0, kThick) : vec3(kThick, y1 - y0, b - a);
    return BoxPart(w, parent, name, size, {mid.x, (y0 + y1) / 2, mid.z}, color);
}

void Window(engine::World& w, engine::Transform* parent, const WallSpec& s, const Opening& o, int index) {
    const float length = glm::length(s.end - s.start);
    const vec3 dir = (s.end - s.start) / length;
    const bool alongX = std::abs(dir.x) > 0.5f;
    const vec3 mid = s.start + dir * ((o.from + o.to) / 2);
    const float wide = o.to - o.from, tall = o.top - o.sill;
    const std::string n = "Window" + std::to_string(index);
    // Turns sizes given along, up and across the wall into x, y, z, so the parts below need no
    // separate case for the two wall directions.
    auto sized = [alongX](float along, float up, float across) {
        return alongX ? vec3(along, up, across) : vec3(across, up, along);
    };
    BoxPart(w, parent, n + "Glass", sized(wide, tall, 0.04f), {mid.x, (o.sill + o.top) / 2, mid.z}, p::Glass);
    const vec3 c{mid.x, 0, mid.z};
    // Sill, head, mullion and jambs are deeper than the wall so that they stand proud on both
    // faces: the sill is 0.3 deep against 0.2, or 5 cm to each side.
    BoxPart(w, parent, n + "Sill", sized(wide + 0.16f, 0.06f, kThick + 0.1f), c + vec3(0, o.sill, 0), p::White);
    BoxPart(w, parent, n + "Head", sized(wide + 0.1f, 0.06f, kThick + 0.04f), c + vec3(0, o.top, 0), p::White);
    BoxPart(w, parent, n + "Mullion", sized(0.05f, tall, kThick + 0.04f), c + vec3(0, (o.sill + o.top) / 2, 0),
            p::White);
    // JambL is the one nearer the wall's start. An opening from 0.4 to 1.2 on a wall starting at x
    // = -1 has its middle at -0.2 and its jambs at -0.6 and 0.2.
    for (float side : {-1.0f, 1.0f})
        BoxPart(w, parent, n + (side < 0 ? "JambL" : "JambR"), sized(0.06f, tall, kThick + 0.04f),
                c + dir * (side * wide / 2) + vec3(0, (o.sill + o.top) / 2, 0), p::White);
}

// Builds a wall: its low stub (always shown, and what walkers go around) and the full wall above
// it with its lintels and windows (hidden when the camera looks at it from behind).
void BuildWall(engine::World& w, engine::Transform* parent, const WallSpec& s, float height,
               WindowsCameraDirection* cutaway, int wallLayer) {
    const float length = glm::length(s.end - s.start);
    engine::GameObject* wall = w.CreateObject(s.name, parent);
    engine::GameObject* upper = w.CreateObject("Upper", wall->transform());
    const vec3 mid = Along(s, 0.5f);
    // The cut-away tests the wall at its middle; the parts keep their world places.
    upper->transform()->SetLocalPosition({mid.x, height / 2, mid.z});
    engine::GameObject* parts = w.CreateObject("Parts", upper->transform());
    // Cancels the offset of Upper, so pieces and windows below can be placed in the wall's own
    // coordinates while Upper itself sits at the wall's middle.
    parts->transform()->SetLocalPosition(-upper->transform()->localPosition());
    std::vector<Opening> doors;
    for (const Opening& o : s.openings)
        if (o.door) doors.push_back(o);
    // The walk below fills the gap before each door in turn, so the doors must be in order along
    // the wall; the spec may list them in any order but they must not overlap.
    std::sort(doors.begin(), doors.end(), [](const Opening& a, const Opening& b) { return a.from < b.from; });
    float at = 0;
    int index = 0;
    auto solid = [&](float a, float b) {
        // Drops runs under 1 cm, such as the empty one left when a door begins right at the wall's
        // end.
        if (b - a < 0.01f) return;
        const std::string n = std::to_string(++index);
        // The stub hangs on the wall rather than on Upper, so it stays when Upper is hidden. Stub
        // and wall piece share a number, and lintels draw from the same counter.
        engine::GameObject* stub = Piece(w, wall->transform(), "Stub" + n, s, a, b, 0, kStub, p::WallTrim);
        stub->layer = wallLayer;
        Piece(w, parts->transform(), "Wall" + n, s, a, b, kStub, height, s.color);
    };
    // With a length of 3 and a door from 1.1 to 2.0, this makes a solid run from 0 to 1.1 and a
    // lintel over the door; the call after the loop adds the run from 2.0 to 3.0.
    for (const Opening& d : doors) {
        solid(at, d.from);
        Piece(w, parts->transform(), "Lintel" + std::to_string(++index), s, d.from, d.to, kDoorTop, height, s.color);
        at = d.to;
    }
    solid(at, length);
    int windows = 0;
    for (const Opening& o : s.openings)
        if (!o.door) Window(w, parts->transform(), s, o, ++windows);
    // Walkers go around the whole wall except its door openings.
    at = 0;
    auto block = [&](float a, float b) {
        if (b - a < 0.01f) return;
        const vec3 dir = (s.end - s.start) / length;
        const bool alongX = std::abs(dir.x) > 0.5f;
        const vec3 c = s.start + dir * ((a + b) / 2);
        // Blockers also hang on the wall itself, so hiding Upper does not open a way through. They
        // repeat the door gaps of the visible pieces, and the two passes must stay in step.
        engine::GameObject* blocker = w.CreateObject("Blocker", wall->transform());
        blocker->transform()->SetLocalPosition({c.x, height / 2, c.z});
        AddBlocker(blocker, vec3(0), alongX ? vec3(b - a, height, kThick) : vec3(kThick, height, b - a));
    };
    for (const Opening& d : doors) {
        block(at, d.from);
        at = d.to;
    }
    block(at, length);
    if (cutaway) {
        // The two lists are matched by index, so an upper part and its viewing side have to be
        // added together.
        cutaway->TargetMesh.emplace_back(upper->transform());
        cutaway->direction.push_back(s.seenFrom);
    }
}

std::vector<WallSpec> Walls(const HouseLayout& l) {
    const float x0 = l.houseMinX, x1 = l.houseMaxX, z0 = l.houseMinZ, z1 = l.houseMaxZ;
    // On the outer walls these vectors point from the wall into the house. The names follow the
    // side the wall stands on, so west is +x and north is -z.
    const vec3 north{0, 0, -1}, south{0, 0, 1}, west{1, 0, 0}, east{-1, 0, 0};
    // Windows go through this helper because it clears the door flag, which a plain two-number
    // opening leaves set.
    auto win = [](float a, float b, float sill = 0.9f, float top = 2.0f) { return Opening{a, b, false, sill, top}; };
    return {
        // Outer walls, split where the rooms behind them change colour.
        {"WallBackKitchen", {x0, 0, z1}, {-1, 0, z1}, p::WallSage, north, {win(2.6f, 3.9f, 1.25f, 2.05f)}},
        {"WallBackBathroom", {-1, 0, z1}, {2, 0, z1}, p::WallTile, north, {win(0.4f, 1.2f, 1.5f, 2.1f)}},
        {"WallBackBedroom", {2, 0, z1}, {x1, 0, z1}, p::WallBlush, north, {win(5.3f, 6.5f)}},
        {"WallLeftLiving", {x0, 0, z0}, {x0, 0, 6}, p::WallCream, west, {win(0.7f, 2.0f)}},
        {"WallLeftKitchen", {x0, 0, 6}, {x0, 0, z1}, p::WallSage, west, {win(1.2f, 2.6f)}},
        {"WallRightSonsRoom", {x1, 0, z0}, {x1, 0, 5}, p::WallSky, east, {win(1.0f, 2.3f)}},
        {"WallRightBedroom", {x1, 0, 5}, {x1, 0, z1}, p::WallBlush, east, {win(3.2f, 4.5f)}},
        {"WallFront",
         {x0, 0, z0},
         {x1, 0, z0},
         p::WallCream,
         south,
         {win(2.0f, 3.6f), win(5.0f, 6.6f), {9.0f, 10.0f}, win(12.0f, 13.6f), win(15.0f, 16.4f)}},
        // Inner walls.
        // The two long inner walls hide when the camera looks past them into the rooms beyond.
        {"WallLivingHall", {-1, 0, z0}, {-1, 0, z1}, p::WallCream, west, {{2.2f, 3.8f}, {6.4f, 7.3f}}},
        {"WallLivingKitchen", {x0, 0, 6}, {-1, 0, 6}, p::WallCream, south, {{3.0f, 6.5f}}},
        {"WallHallBathroom", {-1, 0, 7.5f}, {2, 0, 7.5f}, p::WallTile, south, {{1.1f, 2.0f}}},
        {"WallHallRooms", {2, 0, z0}, {2, 0, z1}, p::WallCream, east, {{1.5f, 2.5f}, {5.8f, 6.8f}}},
        {"WallSonsBedroom", {2, 0, 5}, {x1, 0, 5}, p::WallSky, south, {}},
    };
}

void Floors(engine::World& w, House& house, const HouseLayout& l, engine::Transform* parent) {
    // Keyed by the room names of the layout; a room with no entry here gets the oak floor.
    const std::map<std::string, vec4> colors = {
        {"LivingRoom", p::OakFloor}, {"Kitchen", p::KitchenTile}, {"Hall", p::WalnutFloor},
        {"Bathroom", p::BathTile},   {"SonsRoom", p::KidsFloor},  {"ParentsBedroom", vec4(0.74f, 0.58f, 0.44f, 1)},
    };
    for (const HouseRoom& room : l.rooms) {
        const auto it = colors.find(room.name);
        const vec4 color = it != colors.end() ? it->second : p::OakFloor;
        // Raised 4 mm. The plinth's top lies at -0.042 + 0.04 = -0.002, so the two surfaces are 6
        // mm apart and do not flicker through each other.
        engine::GameObject* floor =
            Part(w, parent, room.name, engine::Primitives::Plane({room.maxX - room.minX, room.maxZ - room.minZ}, 1),
                 Mat(color, 0.15f), room.centre() + vec3(0, 0.004f, 0));
        floor->GetComponent<engine::MeshRenderer>()->castShadows = false;
        house.rooms[room.name] = floor;
    }
    // Skirting of the house: a plinth all round the outside.
    const float x0 = l.houseMinX, x1 = l.houseMaxX, z0 = l.houseMinZ, z1 = l.houseMaxZ;
    BoxPart(w, parent, "Plinth", {x1 - x0 + 0.5f, 0.08f, z1 - z0 + 0.5f}, {(x0 + x1) / 2, -0.042f, (z0 + z1) / 2},
            p::PathStone);
}

// A door leaf on a hinge, swung by an animator between its two open sides.
engine::GameObject* AnimatedDoor(engine::World& w, engine::Transform* parent, const std::string& name, vec3 hinge,
                                 float width, vec3 referenceSide, const vec4& color) {
    engine::GameObject* door = w.CreateObject(name, parent);
    // The door object stands in the middle of the opening, where its trigger volume belongs, while
    // the hinge child goes to the edge. Both offsets run along x, so this fits doors in walls that
    // lie along x.
    door->transform()->SetPosition({hinge.x + width / 2, 0, hinge.z});
    engine::GameObject* pivot = w.CreateObject("Hinge", door->transform());
    pivot->transform()->SetPosition(hinge);
    // Offset by half the width from the hinge, so turning the pivot swings the leaf about its edge
    // and not about its middle.
    BoxPart(w, pivot->transform(), "Leaf", {width - 0.04f, 2.02f, 0.05f}, {width / 2, 1.03f, 0}, color, 0.01f);
    SpherePart(w, pivot->transform(), "Knob", 0.04f, {width - 0.12f, 1.0f, 0.05f}, p::Mustard);
    SpherePart(w, pivot->transform(), "KnobBack", 0.04f, {width - 0.12f, 1.0f, -0.05f}, p::Mustard);
    auto* animator = pivot->AddComponent<engine::Animator>();
    animator->controller = DoorAnimatorController();
    auto* controller = door->AddComponent<DoorController>();
    controller->animator = animator;
    controller->direction = referenceSide;
    // The volume reaches a step beyond the door on both sides, above the floor's colliders.
    auto* volume = door->AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    volume->SetCenter({0, 1.05f, 0});
    // Reaches 0.9 to either side of the door and spans heights 0.15 to 1.95 around its centre at
    // 1.05. As a trigger it reports overlaps without blocking anyone.
    volume->SetSize({width + 0.2f, 1.8f, 1.8f});
    door->layer = 2;  // "Ignore Raycast": taps and rays pass through the volume
    return door;
}
}  // namespace

engine::ControllerPtr DoorAnimatorController() {
    // Built on the first call and then shared by all doors, so a change to the controller or its
    // clips affects every one of them.
    static const engine::ControllerPtr controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "Door";
        engine::AnimatorLayer& base = c->AddLayer("Base");
        auto swing = [](const std::string& name, float from, float to) {
            auto clip = std::make_shared<engine::AnimationClip>();
            clip->name = name;
            clip->length = kDoorSwingSeconds;
            clip->loop = false;
            clip->animateDependsOnPhaseOnly = true;  // only the animator turns the hinge
            // The angles are captured by value because the clip outlives this call. The easing
            // starts and ends at zero speed: a phase of 0.25 gives 0.0625 * 2.5, about 0.16 of the
            // swing.
            clip->animate = [from, to](float phase, engine::GameObject& target) {
                const float t = std::clamp(phase, 0.0f, 1.0f);
                const float eased = t * t * (3 - 2 * t);
                target.transform()->SetLocalRotation(engine::Transform::Euler({0, from + (to - from) * eased, 0}));
            };
            return clip;
        };
        base.AddState("Closed", swing("Closed", 0, 0));
        // Open1: the comer stands behind the reference side, so the leaf swings towards it.
        base.AddState("Open1", swing("Open1", 0, -kDoorSwingDegrees));
        base.AddState("Open2", swing("Open2", 0, kDoorSwingDegrees));
        // Each closing clip starts at the angle where the opening clip of the same number ends.
        // The clips set the rotation outright, so pairing Open1 with Close2 would make the leaf
        // jump.
        base.AddState("Close1", swing("Close1", -kDoorSwingDegrees, 0));
        base.AddState("Close2", swing("Close2", kDoorSwingDegrees, 0));
        return engine::ControllerPtr(c);
    }();
    return controller;
}

// Needs house.root to exist already, and stores the cut-away, the floors by room name and both
// doors in the house record.
void BuildShell(engine::World& w, House& house, const HouseLayout& layout) {
    engine::Transform* root = house.root->transform();
    engine::GameObject* floors = w.CreateObject("Floors", root);
    Floors(w, house, layout, floors->transform());

    engine::GameObject* walls = w.CreateObject("Walls", root);
    // Created before the walls, since each wall registers its upper part with it while being
    // built.
    house.cutaway = walls->AddComponent<WindowsCameraDirection>();
    for (const WallSpec& s : Walls(layout))
        BuildWall(w, walls->transform(), s, layout.wallHeight, house.cutaway, layout.wallLayer);

    engine::GameObject* doors = w.CreateObject("Doors", root);
    // Door places are fixed world x values, while the openings count from the wall's start. The
    // bathroom wall starts at -1 with its opening at 1.1, which matches the hinge at 0.1; moving
    // one means moving the other.
    house.frontDoor =
        AnimatedDoor(w, doors->transform(), "FrontDoor", {0.0f, 0, layout.houseMinZ}, 1.0f, {0, 0, 1}, p::Terracotta);
    house.bathroomDoor =
        AnimatedDoor(w, doors->transform(), "BathroomDoor", {0.1f, 0, 7.5f}, 0.9f, {0, 0, 1}, p::White);
    BoxPart(w, doors->transform(), "DoorMat", {1.0f, 0.02f, 0.6f}, {0.5f, 0.01f, -0.45f}, p::Mustard, 0.01f);
}

}  // namespace game::house
