// Builds the family house of the gameplay scene from procedural meshes: six rooms seen from
// above like a doll's house (the walls facing the camera hide themselves), every furniture piece,
// the kitchen, the bathroom with its shower cabin, door and obstacle, the front garden with its
// watering and cutting routes, the street, the sun, the cameras, the navigation mesh sources and
// the floor's tap colliders; and the markers, props and effects the activities act out with,
// wired into Reference. Call BuildHouse after the Reference object exists; WireHouseIntoPeople
// once the people stand in the house.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/scenes/house/HouseLayout.h"

namespace game {

class WindowsCameraDirection;
struct People;

struct House {
    engine::GameObject* root = nullptr;  // "House"
    WindowsCameraDirection* cutaway = nullptr;
    std::map<std::string, engine::GameObject*> furniture;  // by furniture type name
    std::map<std::string, engine::GameObject*> rooms;      // by room name (the floor objects)

    engine::GameObject* mainCamera = nullptr;
    engine::GameObject* uiCamera = nullptr;
    engine::GameObject* furnitureCamera = nullptr;
    engine::GameObject* tutorialCamera = nullptr;
    engine::GameObject* sun = nullptr;

    // Poses the mother's actions use.
    engine::Transform* markers = nullptr;  // "House/Markers"
    engine::Transform* sleepingPosition = nullptr;
    engine::Transform* bookReadingPosition = nullptr;
    engine::Transform* showerPosition = nullptr;
    engine::Transform* showerDoorPosition = nullptr;
    engine::Transform* kidBedChairPosition = nullptr;
    engine::Transform* husbandSofaPosition = nullptr;
    engine::Transform* birthdayCelebrationPosition = nullptr;
    engine::Transform* tableCupPosition = nullptr;
    std::vector<engine::Transform*> cleaningPositions;
    std::vector<engine::Transform*> gardenWatering;  // routes; each route's children are its points
    std::vector<engine::Transform*> gardenCutting;

    // Props (inactive scene objects the hands copy) by prop name, and the friend's picture.
    engine::Transform* props = nullptr;  // "House/Props"
    std::map<std::string, engine::GameObject*> prop;
    engine::GameObject* friendOnCallSprite = nullptr;

    // Doors.
    engine::GameObject* frontDoor = nullptr;
    engine::GameObject* bathroomDoor = nullptr;
    engine::GameObject* showerDoor = nullptr;

    // The tutorial's: the mess at the first cleaning spot, the arrow over the living-room coffee
    // table and the spot by that table (all hidden until the tutorial shows them).
    engine::GameObject* tutorialDirt = nullptr;
    engine::GameObject* tableArrow = nullptr;
    engine::Transform* tutorialFurniturePosition = nullptr;

    // The mother, once BuildHouseScene has put the people in the house.
    engine::GameObject* mother = nullptr;
};

House BuildHouse(engine::World& w, const HouseLayout& layout);

// The mother's action fields, her default position, her hand props and her own effects (heal,
// dust parent, sleeping mesh pose); the walk targets of the activity tables moved to the rooms.
void WireHouseIntoPeople(engine::World& w, House& house, const People& people, const HouseLayout& layout);

// The house, its people and their wiring: the gameplay scene's one call.
House BuildHouseScene(engine::World& w);

// Templates of the house's effects ("Effects/GroundTapEffect", "Effects/DustEffect", ...) and
// props ("Props/Book", ...).
void RegisterHouseTemplates();

}  // namespace game
