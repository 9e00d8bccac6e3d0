// The rooms' contents: every furniture piece at its place, and the fittings that are not swapped
// (kitchen units and the coffee machine with its cup, the bathroom with the shower cabin, its
// door and obstacle, beds' nightstands, the son's desk and the chair by his bed).
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/render/Primitives.h"
#include "game/core/Reference.h"
#include "game/household/DoorControllerNew.h"
#include "game/scenes/house/Furniture.h"
#include "game/scenes/house/HouseKit.h"
#include "game/scenes/house/HouseParts.h"

namespace game::house {
namespace {
using glm::vec3;
using glm::vec4;
namespace p = palette;

// One row of the table below. The type is both the argument that selects the piece in
// BuildFurniturePiece and its key in house.furniture; `at` is the piece's pose on the floor.
struct Placement {
    const char* type;
    HouseSpot at;
};

// Where each swappable piece stands.
const std::vector<Placement>& Placements() {
    // Built once, on the first call. Yaw -90 faces -x and 90 faces +x, so the sofa at x -4.8 and
    // the TV cabinet at x -8.66, both at z 3.0, look at each other. Pieces that belong together
    // share one pose (sofa and corner tables, dining table and chairs), so move such a pair
    // together. Markers elsewhere repeat some of these places as plain numbers and do not follow a
    // change here.
    static const std::vector<Placement> placements = {
        // Living room: the sofa faces the TV across the coffee table and its rug.
        {"SofaLounge", {{-4.8f, 0, 3.0f}, -90}},
        {"CornerTables", {{-4.8f, 0, 3.0f}, -90}},
        {"CoffeeTableLounge", {{-6.4f, 0, 3.0f}, -90}},
        {"RugA", {{-6.3f, 0, 3.0f}, 90}},
        {"TVCabinet", {{-8.66f, 0, 3.0f}, 90}},
        {"BookShelf", {{-7.6f, 0, 5.7f}, 180}},
        {"Console", {{-1.3f, 0, 1.2f}, -90}},
        // Kitchen and dining.
        {"DiningTable", {{-3.0f, 0, 8.6f}, 0}},
        {"Chairs", {{-3.0f, 0, 8.6f}, 0}},
        // Hall.
        {"RugD", {{0.5f, 0, 4.0f}, 90}},
        // Parents' bedroom.
        {"DoubleBed", {{6.0f, 0, 9.78f}, 180}},
        {"RugB", {{5.6f, 0, 7.3f}, 0}},
        {"MirrorTable", {{2.36f, 0, 8.0f}, 90}},
        {"SofaBedroom", {{8.43f, 0, 6.7f}, -90}},
        {"CoffeeTableBedroom", {{7.2f, 0, 6.7f}, 0}},
        // Son's room.
        {"KidsBed", {{7.88f, 0, 4.38f}, -90}},
        {"RugC", {{5.0f, 0, 2.2f}, 0}},
    };
    return placements;
}

// The group takes a world pose, even when its parent is itself a group; the parts hung under it
// afterwards are placed in its local space, so a whole fitting moves or turns by changing this one
// pose.
engine::GameObject* Group(engine::World& w, engine::Transform* parent, const std::string& name, vec3 at, float yaw) {
    engine::GameObject* g = w.CreateObject(name, parent);
    g->transform()->SetPosition(at);
    g->transform()->SetRotation(engine::Transform::Euler({0, yaw, 0}));
    return g;
}

void Kitchen(engine::World& w, engine::Transform* parent, Reference* ref) {
    // Local +z faces into the room (south); with the half turn local x runs east to west.
    engine::Transform* k = Group(w, parent, "KitchenUnits", {-6.0f, 0, 10.6f}, 180)->transform();
    // The heights build on each other: the counter ends at 0.86, the worktop covers 0.86 to 0.91,
    // and the hob rests on that. The coffee machine below stands at the same 0.91, so a new
    // counter height has to be carried through all of them.
    BoxPart(w, k, "Counter", {4.2f, 0.86f, 0.6f}, {0, 0.43f, 0}, p::White, 0.02f);
    BoxPart(w, k, "Worktop", {4.3f, 0.05f, 0.64f}, {0, 0.885f, 0.01f}, p::Walnut, 0.01f);
    // Six doors of 0.66 at steps of 0.7 leave gaps of 0.04, with centres from -1.75 to 1.75. At z
    // 0.3 they straddle the counter's front face and stand out by 1 cm.
    for (int i = 0; i < 6; ++i)
        BoxPart(w, k, "Door" + std::to_string(i + 1), {0.66f, 0.7f, 0.02f}, {-1.75f + 0.7f * i, 0.45f, 0.3f},
                p::WallSage);
    BoxPart(w, k, "Hob", {0.6f, 0.02f, 0.5f}, {0.6f, 0.92f, 0}, p::Charcoal);
    BoxPart(w, k, "Sink", {0.6f, 0.03f, 0.42f}, {1.5f, 0.92f, 0}, p::Steel);
    CylinderPart(w, k, "Tap", 0.025f, 0.3f, {1.5f, 1.05f, -0.22f}, p::Steel);
    BoxPart(w, k, "WallCupboards", {1.6f, 0.6f, 0.35f}, {1.6f, 1.85f, -0.12f}, p::WallSage, 0.02f);
    // Its near side is at 2.45 - 0.35 = 2.1, just where the counter ends. Because local x is
    // mirrored, this is the west end, at world x -8.45.
    BoxPart(w, k, "Fridge", {0.7f, 1.9f, 0.66f}, {2.45f, 0.95f, 0}, p::White, 0.05f);
    BoxPart(w, k, "FridgeHandle", {0.04f, 0.5f, 0.04f}, {2.2f, 1.2f, 0.35f}, p::Steel);
    // One box for counter and fridge together: 0.35 ± 2.45 covers local x -2.1 to 2.8. It is off
    // centre because the fridge lengthens only one side.
    AddBlocker(k->gameObject(), {0.35f, 0.5f, 0}, {4.9f, 1.0f, 0.7f});

    // The coffee machine, and the cup that stands at it until the first coffee is served.
    engine::Transform* machine = Group(w, parent, "CoffeeMaker", {-5.2f, 0.91f, 10.55f}, 180)->transform();
    BoxPart(w, machine, "Body", {0.32f, 0.4f, 0.3f}, {0, 0.2f, 0}, p::Terracotta, 0.04f);
    BoxPart(w, machine, "Spout", {0.14f, 0.06f, 0.12f}, {0, 0.3f, 0.16f}, p::Charcoal);
    BoxPart(w, machine, "Drip", {0.2f, 0.02f, 0.14f}, {0, 0.01f, 0.14f}, p::Charcoal);
    // The cup hangs beside the machine, not under it, so it can be hidden on its own. Its place is
    // therefore in world space too, under the spout at z 10.39, and does not follow the machine.
    engine::GameObject* cup = Group(w, parent, "CoffeeMakerCup", {-5.2f, 0.92f, 10.4f}, 0);
    CylinderPart(w, cup->transform(), "Cup", 0.05f, 0.09f, {0, 0.045f, 0}, p::White);
    // The coffee's top is at 0.092, 2 mm above the cup's 0.09; any lower and it would disappear
    // inside the cup.
    CylinderPart(w, cup->transform(), "Coffee", 0.043f, 0.01f, {0, 0.087f, 0}, p::Walnut);
    if (ref) ref->coffeMakerCup = cup;
}

void Bathroom(engine::World& w, House& house, engine::Transform* parent, Reference* ref) {
    engine::Transform* b = w.CreateObject("Bathroom", parent)->transform();
    // Toilet and basin along the west wall.
    engine::Transform* toilet = Group(w, b, "Toilet", {-0.62f, 0, 8.6f}, 90)->transform();
    // With yaw 90 local +z points east into the room, so the cistern at -0.2 ends up against the
    // west wall. The basin is turned the same way, which makes its local x run along the wall.
    BoxPart(w, toilet, "Bowl", {0.4f, 0.4f, 0.5f}, {0, 0.2f, 0.05f}, p::White, 0.12f);
    BoxPart(w, toilet, "Cistern", {0.42f, 0.4f, 0.18f}, {0, 0.6f, -0.2f}, p::White, 0.04f);
    AddBlocker(toilet->gameObject(), {0, 0.4f, 0}, {0.5f, 0.8f, 0.7f});
    engine::Transform* basin = Group(w, b, "Basin", {-0.66f, 0, 10.3f}, 90)->transform();
    BoxPart(w, basin, "Vanity", {0.8f, 0.8f, 0.42f}, {0, 0.4f, 0}, p::Teal, 0.03f);
    BoxPart(w, basin, "Bowl", {0.5f, 0.08f, 0.34f}, {0, 0.84f, 0.02f}, p::White, 0.03f);
    BoxPart(w, basin, "Mirror", {0.6f, 0.7f, 0.03f}, {0, 1.5f, -0.2f}, vec4(0.82f, 0.9f, 0.96f, 1), 0.02f);
    AddBlocker(basin->gameObject(), {0, 0.4f, 0}, {0.8f, 0.8f, 0.42f});
    // Placed directly in house coordinates, as the "Bathroom" object has no pose of its own. The
    // mat's underside is half a millimetre above the floor, so the two surfaces do not coincide
    // and flicker.
    BoxPart(w, b, "BathMat", {0.7f, 0.015f, 0.45f}, {1.25f, 0.008f, 9.1f}, p::Rose, 0.01f);

    // The shower cabin in the north-east corner: a tray, glass on two sides and a door on its
    // south side that turns on a hinge at its west end.
    const vec3 tray{1.25f, 0, 10.25f};
    // The tray covers x 0.6 to 1.9 and z 9.6 to 10.9. The room's own walls close the east and
    // north sides, so only the west and south get glass.
    engine::Transform* cabin = Group(w, b, "ShowerCabin", tray, 0)->transform();
    BoxPart(w, cabin, "Tray", {1.3f, 0.06f, 1.3f}, {0, 0.03f, 0}, p::White, 0.02f);
    BoxPart(w, cabin, "GlassWest", {0.03f, 2.0f, 1.3f}, {-0.65f, 1.05f, 0}, p::Glass);
    // The two narrow panes leave an opening from -0.405 to 0.405, which the 0.8 wide door leaf
    // fills with 5 mm to spare at each side.
    BoxPart(w, cabin, "GlassSouthL", {0.25f, 2.0f, 0.03f}, {-0.53f, 1.05f, -0.65f}, p::Glass);
    BoxPart(w, cabin, "GlassSouthR", {0.25f, 2.0f, 0.03f}, {0.53f, 1.05f, -0.65f}, p::Glass);
    BoxPart(w, cabin, "Rail", {1.32f, 0.04f, 0.04f}, {0, 2.06f, -0.65f}, p::Steel);
    CylinderPart(w, cabin, "Pipe", 0.02f, 1.1f, {0, 1.55f, 0.6f}, p::Steel);
    CylinderPart(w, cabin, "ShowerHead", 0.12f, 0.03f, {0, 2.1f, 0.45f}, p::Steel);

    engine::GameObject* doorObject = w.CreateObject("ShowerDoor", cabin);
    doorObject->transform()->SetLocalPosition({0, 0, -0.65f});
    engine::GameObject* leaf = w.CreateObject("Leaf", doorObject->transform());
    // The leaf's origin is the hinge, and the glass is shifted by half its width (0.4), so turning
    // the leaf swings it about its west edge and not about its middle.
    leaf->transform()->SetLocalPosition({-0.4f, 0, 0});
    BoxPart(w, leaf->transform(), "Glass", {0.8f, 1.95f, 0.03f}, {0.4f, 1.05f, 0}, vec4(0.72f, 0.88f, 0.96f, 0.45f));
    BoxPart(w, leaf->transform(), "Handle", {0.03f, 0.3f, 0.05f}, {0.72f, 1.05f, -0.03f}, p::Steel);
    // Both poses take the hinge's position, so it has to be set first; they differ only in yaw. At
    // 100 degrees the free edge points south, out into the room and a little past square. They
    // hang under the door object and not under the leaf, or they would turn along with it.
    engine::Transform* closedPose = Spot(w, doorObject->transform(), "ClosedPose", leaf->transform()->position(), 0);
    engine::Transform* openedPose = Spot(w, doorObject->transform(), "OpenedPose", leaf->transform()->position(), 100);
    auto* shower = doorObject->AddComponent<DoorControllerNew>();
    shower->door = leaf->transform();
    shower->closedTransform = closedPose;
    shower->openedTransform = openedPose;
    auto* volume = doorObject->AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    // In the room this is x 0.8 to 1.7, y 0.15 to 1.95 and z 8.65 to 9.45. It stays above the
    // floor and away from the walls because each collider inside counts as a visitor. The volume
    // sits on the door object, so it stays still while the leaf turns.
    volume->SetCenter({0, 1.05f, -0.55f});  // in front of the door, outside the cabin
    volume->SetSize({0.9f, 1.8f, 0.8f});
    // This is none of the layout's floor, furniture and wall layers (8, 9 and 10), so the volume
    // is kept apart from the colliders that floor taps and long presses look for.
    doorObject->layer = 2;
    house.showerDoor = doorObject;

    // The obstacle keeps walkers out of the cabin; the shower switches it off while she is in.
    engine::GameObject* obstacleObject = w.CreateObject("ShowerObstacle", cabin);
    auto* obstacle = obstacleObject->AddComponent<engine::NavMeshObstacle>();
    obstacle->shape = engine::NavMeshObstacleShape::Box;
    obstacle->center = {0, 1.0f, 0};
    // The same footprint as the tray. The spot where she showers is at its centre, so it can only
    // be reached while the obstacle is off. The cabin gets no AddBlocker box, since that could not
    // be lifted by switching off this object.
    obstacle->size = {1.3f, 2.0f, 1.3f};

    // The running water, off until the shower starts.
    engine::GameObject* water = w.CreateObject("ShowerEffect", cabin);
    // Just below the shower head, whose underside is at 2.085.
    water->transform()->SetLocalPosition({0, 2.05f, 0.4f});
    water->transform()->SetLocalRotation(engine::Transform::Euler({90, 0, 0}));  // the cone opens downwards
    auto* ps = water->AddComponent<engine::ParticleSystem>();
    ps->loop = true;
    ps->duration = 1.0f;
    ps->rateOverTime = 60;
    // Lifetime, speed and gravity belong together. The slowest, shortest-lived drop falls about
    // 2.2 × 0.55 + 3 × 0.55² = 2.1 m, just enough to reach the tray from 2.05; a shorter life or
    // lower speed would end the water in mid-air. At 60 a second some 33 to 42 drops are alive at
    // once.
    ps->startLifetime = {0.55f, 0.7f};
    ps->startSpeed = {2.2f, 3.0f};
    ps->startSize = {0.04f, 0.07f};
    ps->startColor = {0.75f, 0.9f, 1.0f, 0.8f};
    ps->gravity = {0, -6, 0};
    ps->angle = 12;
    ps->radius = 0.08f;
    water->SetActive(false);

    if (ref) {
        ref->showerDoor = doorObject;
        ref->showerObstacle = obstacleObject;
        ref->showerEffect = water;
    }
}

void Bedrooms(engine::World& w, engine::Transform* parent, Reference* ref) {
    engine::Transform* r = w.CreateObject("Fittings", parent)->transform();
    // Parents: nightstands with lamps either side of the bed, a wardrobe.
    for (float x : {4.8f, 7.2f}) {
        engine::Transform* n =
            Group(w, r, x < 6 ? "NightstandLeft" : "NightstandRight", {x, 0, 10.6f}, 180)->transform();
        BoxPart(w, n, "Body", {0.5f, 0.5f, 0.45f}, {0, 0.25f, 0}, p::Walnut, 0.03f);
        CylinderPart(w, n, "LampBase", 0.06f, 0.2f, {0, 0.6f, 0}, p::Mustard);
        Part(w, n, "LampShade", engine::Primitives::Cone(0.15f, 0.2f, 16), Mat(p::Linen), {0, 0.8f, 0});
        AddBlocker(n->gameObject(), {0, 0.3f, 0}, {0.5f, 0.6f, 0.45f});
    }
    engine::Transform* wardrobe = Group(w, r, "Wardrobe", {3.2f, 0, 10.6f}, 180)->transform();
    BoxPart(w, wardrobe, "Body", {1.4f, 2.1f, 0.58f}, {0, 1.05f, 0}, p::PaleWood, 0.03f);
    BoxPart(w, wardrobe, "Split", {0.02f, 1.9f, 0.02f}, {0, 1.05f, 0.3f}, p::Walnut);
    // A blocker is in the group's local space, so it turns with the wardrobe and only needs the
    // body's own width and depth.
    AddBlocker(wardrobe->gameObject(), {0, 1, 0}, {1.4f, 2, 0.58f});

    // Son: a desk with its chair (his seat), a toy box, and the chair by his bed that the bedtime
    // story moves to his side.
    engine::Transform* desk = Group(w, r, "Desk", {4.2f, 0, 4.6f}, 180)->transform();
    BoxPart(w, desk, "Top", {1.2f, 0.05f, 0.55f}, {0, 0.7f, 0}, p::White, 0.02f);
    BoxPart(w, desk, "Drawers", {0.4f, 0.66f, 0.5f}, {0.38f, 0.34f, 0}, p::Teal, 0.02f);
    CylinderPart(w, desk, "LegL", 0.03f, 0.68f, {-0.54f, 0.34f, 0.2f}, p::Steel);
    CylinderPart(w, desk, "LegR", 0.03f, 0.68f, {-0.54f, 0.34f, -0.2f}, p::Steel);
    BoxPart(w, desk, "Laptop", {0.36f, 0.02f, 0.26f}, {-0.1f, 0.735f, 0}, p::Charcoal);
    BoxPart(w, desk, "Globe", {0.01f, 0.01f, 0.01f}, {0.4f, 0.73f, 0}, p::Steel);
    SpherePart(w, desk, "GlobeBall", 0.11f, {0.4f, 0.86f, 0}, p::Teal);
    AddBlocker(desk->gameObject(), {0, 0.4f, 0}, {1.2f, 0.8f, 0.55f});
    // The chair faces the desk and gets no blocker. The layout's sonSitting (4.2, 3.9) lies on it,
    // and a box there would make walkers go around his own seat. Chair and seat are separate
    // numbers, so move them together.
    engine::Transform* deskChair = Group(w, r, "DeskChair", {4.2f, 0, 3.95f}, 0)->transform();
    BoxPart(w, deskChair, "Seat", {0.42f, 0.06f, 0.42f}, {0, 0.44f, 0}, p::Mustard, 0.03f);
    BoxPart(w, deskChair, "Back", {0.42f, 0.4f, 0.05f}, {0, 0.7f, -0.2f}, p::Mustard, 0.03f);
    CylinderPart(w, deskChair, "Stem", 0.03f, 0.42f, {0, 0.21f, 0}, p::Steel);
    engine::Transform* toys = Group(w, r, "ToyBox", {2.6f, 0, 0.5f}, 90)->transform();
    BoxPart(w, toys, "Box", {0.7f, 0.45f, 0.45f}, {0, 0.225f, 0}, p::FlowerRed, 0.04f);
    SpherePart(w, toys, "Ball", 0.13f, {0.1f, 0.55f, 0}, p::FlowerYellow);
    AddBlocker(toys->gameObject(), {0, 0.25f, 0}, {0.7f, 0.5f, 0.45f});

    // This is the chair's everyday place, turned a little. It has no blocker, so walkers are not
    // led around it.
    engine::GameObject* chair = Group(w, r, "KidsBedChair", {6.3f, 0, 3.2f}, 35);
    BoxPart(w, chair->transform(), "Seat", {0.44f, 0.06f, 0.42f}, {0, 0.44f, 0}, p::PaleWood, 0.02f);
    BoxPart(w, chair->transform(), "Back", {0.44f, 0.44f, 0.05f}, {0, 0.72f, -0.2f}, p::PaleWood, 0.02f);
    // The index gives the corner: its remainder by 2 picks the side, its half picks back or front.
    // Leg 1 is at (-0.18, -0.17), leg 2 at (0.18, -0.17), leg 3 at (-0.18, 0.17) and leg 4 at
    // (0.18, 0.17).
    for (int i = 0; i < 4; ++i)
        CylinderPart(w, chair->transform(), "Leg" + std::to_string(i + 1), 0.02f, 0.42f,
                     {(i % 2 ? 0.18f : -0.18f), 0.21f, (i / 2 ? 0.17f : -0.17f)}, p::Walnut);
    // Facing +z towards the bed. BuildMarkers puts KidBedChairPosition at nearly the same point
    // (7.6, 3.25), so the two have to change together.
    engine::Transform* storyPose = Spot(w, r, "KidsBedChairForActivity", {7.6f, 0, 3.3f}, 0);
    if (ref) {
        ref->kidsBedChair = chair->transform();
        ref->kidsBedChairForActivity = storyPose;
    }
}

void Living(engine::World& w, engine::Transform* parent) {
    engine::Transform* r = w.CreateObject("Decor", parent)->transform();
    // A plant in a pot in the hall, a floor lamp by the sofa, a picture over the console.
    engine::Transform* plant = Group(w, r, "HallPlant", {1.6f, 0, 0.5f}, 0)->transform();
    CylinderPart(w, plant, "Pot", 0.2f, 0.35f, {0, 0.175f, 0}, p::Terracotta);
    SpherePart(w, plant, "Leaves", 0.32f, {0, 0.7f, 0}, p::Leaf);
    // The box is as wide as the pot (0.4), not the leaves (0.64), so walkers may brush the
    // foliage. The floor lamp below gets no box at all.
    AddBlocker(plant->gameObject(), {0, 0.4f, 0}, {0.4f, 0.8f, 0.4f});
    engine::Transform* lamp = Group(w, r, "FloorLamp", {-4.6f, 0, 0.6f}, 0)->transform();
    CylinderPart(w, lamp, "Foot", 0.16f, 0.03f, {0, 0.015f, 0}, p::Charcoal);
    CylinderPart(w, lamp, "Pole", 0.02f, 1.5f, {0, 0.75f, 0}, p::Charcoal);
    Part(w, lamp, "Shade", engine::Primitives::Cone(0.25f, 0.3f, 16), Mat(p::Mustard), {0, 1.55f, 0});
    engine::Transform* picture = Group(w, r, "Picture", {-7.0f, 0, 5.88f}, 180)->transform();
    // The picture is 1.3 off its group's origin, and the half turn makes that west: it hangs at
    // world x -8.3, not -7.0. The canvas starts where the frame's front ends, so it stays visible.
    BoxPart(w, picture, "Frame", {0.8f, 0.6f, 0.03f}, {1.3f, 1.6f, 0}, p::Walnut);
    BoxPart(w, picture, "Canvas", {0.7f, 0.5f, 0.01f}, {1.3f, 1.6f, 0.02f}, p::Sage);
}
}  // namespace

void BuildRooms(engine::World& w, House& house, const HouseLayout& layout) {
    Reference* ref = Reference::Instance.Get();
    // Same lookup as in BuildMarkers: without a Reference the rooms are still complete, but the
    // cup, shower and chair are not registered.
    if (!ref) ref = w.FindObjectOfType<Reference>(true);
    engine::Transform* root = house.root->transform();
    engine::GameObject* furniture = w.CreateObject("Furniture", root);
    // A type for which nothing is built is skipped, so this loop puts no null entry into
    // house.furniture; readers must allow for a missing key.
    for (const Placement& place : Placements())
        if (engine::GameObject* piece = BuildFurniturePiece(w, furniture->transform(), place.type, place.at, layout))
            house.furniture[place.type] = piece;
    // Needs the whole map, so it has to follow the loop; pieces added later would not be part of
    // this call.
    PlacePressPoints(house.furniture);
    engine::GameObject* fittings = w.CreateObject("Fittings", root);
    Kitchen(w, fittings->transform(), ref);
    Bathroom(w, house, fittings->transform(), ref);
    Bedrooms(w, fittings->transform(), ref);
    Living(w, fittings->transform());
}

}  // namespace game::house
