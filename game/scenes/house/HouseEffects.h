// The house's effects and props as templates and as the scene objects that stand for them: the
// ground tap, dust puffs, the blur while changing clothes, the party's confetti, the sleeping
// "z"s, the heal sparkle; and the props the mother holds (book, cup, phone, brush, vacuum
// cleaner, watering can, plant cutters). Effects tidy themselves away once they have played.
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game::house {

// Builds a fresh copy of the named effect ("GroundTapEffect", "DustEffect", "MomBodyBlurEffect",
// "BirthdayEffect", "SleepingEffect", "HealEffect") under `parent`; null for an unknown name.
engine::GameObject* BuildEffect(engine::World& w, engine::Transform* parent, const std::string& name);
// Builds a fresh prop ("Book", "CoffeeCup", "Mobile", "Brush", "VacuumCleaner", "WateringCane",
// "PlantCutterLeft", "PlantCutterRight"); the tools' first child carries their particles.
engine::GameObject* BuildProp(engine::World& w, engine::Transform* parent, const std::string& name);

// Prop names by the mother's ObjectName value (0 Book ... 6 WateringCane; 5 uses the cutters).
const char* const kPropNames[] = {"Book",          "CoffeeCup",   "Mobile",      "Brush",
                                  "VacuumCleaner", "PlantCutter", "WateringCane"};

}  // namespace game::house
