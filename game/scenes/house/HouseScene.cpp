/*
 * Assembles the playable house: layer names first, then the shell, rooms, garden, cameras, markers
 * and tutorial props under one root, and last the navigation surface. The builders pass along one
 * House record, so a later step can read what an earlier one stored in it. The people are built
 * afterwards from the same layout. Wiring needs both halves finished: it copies the house's
 * positions and props into the player's action controller and moves the activity markers to the
 * spots the layout gives.
 */
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/LayerMask.h"
#include "game/character/PlayerActionController.h"
#include "game/scenes/house/HouseEffects.h"
#include "game/scenes/house/HouseParts.h"
#include "game/scenes/people/PeopleBuilder.h"

namespace game {

House BuildHouse(engine::World& w, const HouseLayout& layout) {
    engine::LayerMask::SetLayerName(layout.floorLayer, "Floor");
    engine::LayerMask::SetLayerName(layout.furnitureLayer, "Furniture");
    engine::LayerMask::SetLayerName(layout.wallLayer, "Walls");
    House house;
    house.root = w.CreateObject("House");
    house::BuildShell(w, house, layout);
    house::BuildRooms(w, house, layout);
    house::BuildGarden(w, house, layout);
    house::BuildCameras(w, house, layout);
    house::BuildMarkers(w, house, layout);
    // Reads the cleaning positions, furniture and markers from the house record, so it has to
    // follow the steps that fill them; run too early, it would quietly settle for its fixed
    // fallback places.
    house::BuildTutorialProps(w, house, layout);
    // Built from every source above once the scene exists (or at once outside a scene build).
    w.CreateObject("NavMesh", house.root->transform())->AddComponent<engine::NavMeshSurface>();
    return house;
}

void WireHouseIntoPeople(engine::World& w, House& house, const People& people, const HouseLayout& layout) {
    // Without an action controller this whole block is skipped, yet the activity markers below are
    // still placed.
    if (PlayerActionController* a = people.actions) {
        a->sleepingPosition = house.sleepingPosition;
        a->bookReadingPosition = house.bookReadingPosition;
        a->showerPosition = house.showerPosition;
        a->showerDoorPosition = house.showerDoorPosition;
        a->kidBedChairPosition = house.kidBedChairPosition;
        a->husbandSofaPosition = house.husbandSofaPosition;
        a->birthdayCelebrationPosition = house.birthdayCelebrationPosition;
        a->tableCupPosition = house.tableCupPosition;
        a->cleaningPositions.assign(house.cleaningPositions.begin(), house.cleaningPositions.end());
        a->gardenWatering.assign(house.gardenWatering.begin(), house.gardenWatering.end());
        a->gardenCutting.assign(house.gardenCutting.begin(), house.gardenCutting.end());
        // The templates run parallel to kPropNames: a prop that was not built leaves a null in its
        // slot, so the later ones keep their index.
        a->propTemplates.clear();
        for (const char* name : house::kPropNames) {
            const auto it = house.prop.find(name);
            a->propTemplates.emplace_back(it != house.prop.end() ? it->second : nullptr);
        }
        // Indexing the map adds a null entry when the name is missing, which is why the house
        // comes in as a non-const reference.
        a->WateringCane = house.prop["WateringCane"];
        a->PlantCutterLeft = house.prop["PlantCutterLeft"];
        a->PlantCutterRight = house.prop["PlantCutterRight"];
        a->friendOnCallSprite = house.friendOnCallSprite;
        if (engine::GameObject* mother = people.mother) {
            engine::GameObject* dust = w.CreateObject("BroomDust", mother->transform());
            dust->transform()->SetLocalPosition({0, 0.05f, 0.6f});
            a->broomDustEffectParent = dust->transform();
            // Lying in bed: the mesh rises onto the mattress while the sleep pose lays her down.
            engine::GameObject* pose = w.CreateObject("SleepingMeshPose", mother->transform());
            pose->transform()->SetLocalPosition({0, 0.46f, 0});
            a->sleepingCharacterMeshPose = pose->transform();
            if (engine::GameObject* heal = house::BuildEffect(w, mother->transform(), "HealEffect")) {
                heal->SetActive(false);
                a->healEffect = heal;
            }
        }
    }
    // The activity tables' walk targets stand where the rooms put them.
    if (engine::GameObject* markers = w.Find("ActivityMarkers")) {
        for (const ActivityMarkerSpot& spot : layout.activityMarkers)
            if (engine::Transform* marker = markers->transform()->Find(spot.name)) {
                // World position and yaw, so the marker lands on its spot wherever its parent
                // stands; names without a marker are passed over.
                marker->SetPosition(spot.spot.position);
                marker->SetRotation(engine::Transform::Euler({0, spot.spot.yaw, 0}));
            }
    }
}

House BuildHouseScene(engine::World& w) {
    const HouseLayout layout;
    House house = BuildHouse(w, layout);
    const People people = BuildPeople(w, layout);
    WireHouseIntoPeople(w, house, people, layout);
    house.mother = people.mother;
    return house;
}

}  // namespace game
