// The gameplay scene's builder: the long-lived managers of the game (mode, content database,
// player stats, sound, analytics, reminder, icons, scene registry), wired as a level designer
// would, the HUD with its tutorial and speed-up, the activities, and the house with its people.
#pragma once
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Sprite.h"

namespace game {

class TutorialManager;
class HUDManager;
struct House;

constexpr const char* GameplaySceneName = "Gameplay";

void BuildGameplayScene(engine::World& world);

// The tutorial's walk targets, mess, table arrow, main camera and the mother, from the house.
void WireTutorialIntoHouse(TutorialManager& tutorial, const House& house);
// The long-press manager on the house's pieces and the HUD's ring that fills under the finger.
void BuildFurnitureEditing(engine::World& w, HUDManager& hud, const House& house);

// The icon pictures of one folder under assets/icons ("activities", "events_large",
// "events_small", "jobs"), indexed by the number in their file names (00.svg, 01.svg, ...).
std::vector<std::shared_ptr<engine::Sprite>> LoadIconFolder(const std::string& folder);

}  // namespace game
