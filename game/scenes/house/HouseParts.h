// The steps of building the house, each in its own file: the shell (floors, walls, windows,
// doors and the cut-away), the rooms' furniture and fittings, the garden and street, the
// cameras and the sun, and the markers, props and effects. Internal to the house builder.
#pragma once
#include "engine/anim/AnimatorController.h"
#include "game/scenes/house/HouseBuilder.h"

namespace game::house {

void BuildShell(engine::World& w, House& house, const HouseLayout& layout);
void BuildRooms(engine::World& w, House& house, const HouseLayout& layout);
void BuildGarden(engine::World& w, House& house, const HouseLayout& layout);
void BuildCameras(engine::World& w, House& house, const HouseLayout& layout);
void BuildMarkers(engine::World& w, House& house, const HouseLayout& layout);
// After the rooms and the markers: the tutorial's mess, table arrow and furniture spot.
void BuildTutorialProps(engine::World& w, House& house, const HouseLayout& layout);

// The animated door's states: "Closed", "Open1" / "Open2" (swing to one side or the other) and
// "Close1" / "Close2" (swing back from that side), turning the animator's object about y.
engine::ControllerPtr DoorAnimatorController();
constexpr float kDoorSwingDegrees = 95.0f;
constexpr float kDoorSwingSeconds = 0.7f;

}  // namespace game::house
