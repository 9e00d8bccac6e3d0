// Where things are in the house, shared by the builder of the house and the builder of its
// people: the rooms, the places the family lives at, the neighbours' patrols, the walk targets
// of the activities, the floor's layer and the camera's bounds. Plain positions (world space,
// metres, y up, yaw in degrees about y; 0 faces +z, the back of the house; the street and the
// camera are at -z). Each builder makes its own marker objects from them; both may add fields.
//
// The gameplay scene makes one call, BuildHouseScene (HouseBuilder.h): the house, then
// BuildPeople with the same layout, then the wiring of the house's markers and props into the
// mother's controllers.
//
// Effects such as the ground tap are copied from the templates registered under "Effects/" +
// the Reference object's name (see game/character/EffectCopy.h). Trigger volumes of doors do not
// overlap the floor's or the walls' colliders: every collider inside a door's volume counts as a
// visitor.
#pragma once
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace game {

struct HouseSpot {
    glm::vec3 position{0.0f};
    float yaw = 0;  // degrees about y; 0 faces +z
};

struct NeighbourRoute {
    glm::vec3 end1{0.0f};
    glm::vec3 end2{0.0f};
    glm::vec3 chattingPoint{0.0f};
};

// A room's floor rectangle (x and z, metres).
struct HouseRoom {
    std::string name;
    float minX, minZ, maxX, maxZ;
    glm::vec3 centre() const { return {(minX + maxX) / 2, 0, (minZ + maxZ) / 2}; }
};

// A walk target of a house activity, by the marker name the activity tables use.
struct ActivityMarkerSpot {
    std::string name;
    HouseSpot spot;
};

struct HouseLayout {
    // The layer of the walkable floor colliders that taps hit; furniture that a long press may
    // find is on its own layer, walls on a third (neither is hit by a floor tap).
    int floorLayer = 8;
    int furnitureLayer = 9;
    int wallLayer = 10;

    // The house's outer walls, and its rooms.
    float houseMinX = -9.0f, houseMaxX = 9.0f, houseMinZ = 0.0f, houseMaxZ = 11.0f;
    float wallHeight = 2.6f;
    std::vector<HouseRoom> rooms{
        {"LivingRoom", -9, 0, -1, 6},  {"Kitchen", -9, 6, -1, 11}, {"Hall", -1, 0, 2, 7.5f},
        {"Bathroom", -1, 7.5f, 2, 11}, {"SonsRoom", 2, 0, 9, 5},   {"ParentsBedroom", 2, 5, 9, 11},
    };
    // The front garden (between the house and the fence) and the street beyond it.
    float gardenMinZ = -6.5f;
    float sidewalkMinZ = -8.2f;
    float streetMinZ = -12.5f;
    float groundMinX = -14.0f, groundMaxX = 14.0f;

    // Where the main camera may pan (its position), and where it starts.
    glm::vec3 cameraBoundsMin{-9.0f, 5.0f, -18.0f};
    glm::vec3 cameraBoundsMax{9.0f, 26.0f, 3.0f};
    glm::vec3 cameraStart{0.0f, 16.5f, -9.5f};
    glm::vec3 cameraLookAt{0.0f, 0.0f, 4.2f};

    // The mother: where the scene starts her and where she stands once the tutorial is over.
    HouseSpot playerStart{{-3.0f, 0.0f, 1.6f}, 180};
    HouseSpot playerDefaultPosition{{-3.0f, 0.0f, 1.6f}, 180};

    // The husband and the son: start, seat and bed (the poses they snap to there), standing
    // places inside and places outside the house.
    HouseSpot husbandStart{{-2.2f, 0.0f, 3.4f}, 180};
    HouseSpot husbandSitting{{-5.0f, 0.0f, 3.65f}, -90};
    HouseSpot husbandSleeping{{6.5f, 0.42f, 9.7f}, 180};
    std::vector<glm::vec3> husbandStanding{{-2.2f, 0, 3.4f}, {-3.8f, 0, 8.0f},  {-6.5f, 0, 9.6f},
                                           {3.5f, 0, 7.5f},  {-2.5f, 0, -2.5f}, {0.5f, 0, 5.0f}};
    HouseSpot sonStart{{5.0f, 0.0f, 2.2f}, 180};
    HouseSpot sonSitting{{4.2f, 0.0f, 3.9f}, 0};  // the desk chair
    HouseSpot sonSleeping{{7.7f, 0.34f, 4.3f}, -90};
    std::vector<glm::vec3> sonStanding{{5.0f, 0, 2.2f},   {3.5f, 0, 1.0f}, {-2.0f, 0, 1.0f},
                                       {-6.0f, 0, -3.2f}, {0.5f, 0, 2.0f}, {-3.2f, 0, 7.6f}};
    // (Beyond the ends of the neighbours' beats, so nobody waits where a neighbour turns.)
    std::vector<glm::vec3> outside{{-13.2f, 0, -7.4f}, {13.2f, 0, -7.4f}};

    // Neighbours walking along the pavement (at least two), each with a point by the garden
    // gate to come to for a chat.
    std::vector<NeighbourRoute> neighbours{
        {{-12.0f, 0, -7.5f}, {-2.0f, 0, -7.5f}, {-0.7f, 0, -7.3f}},
        {{3.0f, 0, -7.6f}, {12.0f, 0, -7.6f}, {1.8f, 0, -7.3f}},
    };
    // The mother's spot for a chat with a neighbour, just inside the gate.
    glm::vec3 chattingPosition{0.5f, 0.0f, -5.6f};

    // Walk targets of the house activities (the marker names the activity tables use).
    std::vector<ActivityMarkerSpot> activityMarkers{
        {"CoffeeMachine", {{-5.2f, 0, 9.8f}, 0}},      {"ParentsBedside", {{4.4f, 0, 9.4f}, 90}},
        {"ReadingArmchair", {{-4.2f, 0, 2.4f}, -90}},  {"ShowerDoor", {{1.25f, 0, 8.9f}, 0}},
        {"KidBedsideChair", {{6.6f, 0, 2.6f}, 0}},     {"ChattingSpot", {{0.5f, 0, -5.6f}, 180}},
        {"LivingRoomWindow", {{-8.1f, 0, 1.4f}, -90}}, {"PartySpot", {{-3.0f, 0, 7.4f}, 0}},
    };
};

}  // namespace game
