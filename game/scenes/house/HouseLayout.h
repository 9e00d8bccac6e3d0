// Where things are in the house, shared by the builder of the house and the builder of its
// people: the places the family lives at, the neighbours' patrols, the floor's layer and the
// camera's bounds. Plain positions (world space, metres, y up, yaw in degrees about y); each
// builder makes its own marker objects from them. Both builders may add fields; defaults are a
// usable house so that either side can be built and tested alone.
//
// (People side, first draft: the house side fills the real numbers. Effects such as the ground
// tap are copied from the templates registered under "Effects/" + the Reference object's name,
// see game/character/EffectCopy.h. Trigger volumes of doors should not overlap the floor's or the
// walls' colliders: every collider inside a door's volume counts as a visitor.)
#pragma once
#include <glm/vec3.hpp>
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

struct HouseLayout {
    // The layer of the walkable floor colliders that taps hit.
    int floorLayer = 8;
    // Where the main camera may pan.
    glm::vec3 cameraBoundsMin{-12.0f, 6.0f, -16.0f};
    glm::vec3 cameraBoundsMax{12.0f, 30.0f, 10.0f};

    // The mother: where the scene starts her and where she stands once the tutorial is over.
    HouseSpot playerStart{{0.0f, 0.0f, 0.0f}, 180};
    HouseSpot playerDefaultPosition{{0.0f, 0.0f, 0.0f}, 180};

    // The husband and the son: start, seat and bed (the poses they snap to there), standing
    // places inside and places outside the house.
    HouseSpot husbandStart{{1.5f, 0.0f, 1.0f}, 180};
    HouseSpot husbandSitting{{-3.0f, 0.45f, 2.0f}, 180};
    HouseSpot husbandSleeping{{5.0f, 0.6f, 4.0f}, 180};
    std::vector<glm::vec3> husbandStanding{{1.0f, 0, 0.5f}, {-2.0f, 0, -1.0f}, {3.0f, 0, -2.0f}};
    HouseSpot sonStart{{-1.5f, 0.0f, 1.0f}, 180};
    HouseSpot sonSitting{{-5.0f, 0.45f, 4.0f}, 90};
    HouseSpot sonSleeping{{-6.0f, 0.5f, 5.0f}, 180};
    std::vector<glm::vec3> sonStanding{{-1.0f, 0, 0.0f}, {-4.0f, 0, 1.0f}, {2.0f, 0, 1.5f}};
    std::vector<glm::vec3> outside{{-6.0f, 0, -9.0f}, {6.0f, 0, -9.0f}};

    // Neighbours walking outside (at least two), each with a point to come to for a chat.
    std::vector<NeighbourRoute> neighbours{
        {{-9.0f, 0, -11.0f}, {-2.0f, 0, -11.0f}, {-3.0f, 0, -8.5f}},
        {{2.0f, 0, -12.0f}, {9.0f, 0, -12.0f}, {3.0f, 0, -8.5f}},
    };
    // The mother's spot for a chat with a neighbour.
    glm::vec3 chattingPosition{0.0f, 0.0f, -8.0f};
};

}  // namespace game
