// The small shapes the activity screens share on top of the game's widget kit: an amount chip
// (icon and number in a pill, the chip being the text's group), a popup card over a dimmed
// screen, and the category colours of the rows.
#pragma once
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Ui.h"

namespace game::activityui {

// A chip under `parent` (laid out by the parent's layout group) whose object is the text's group.
engine::Text* AmountChip(engine::World& w, engine::Transform* parent, const std::string& name,
                         const std::string& iconPath, engine::Color color, float width = 62, int fontSize = 17);
// A dimmed full-screen backdrop and a centred card of this size; returns the card.
engine::GameObject* PopupCard(engine::World& w, engine::Transform* parent, glm::vec2 size);
engine::Color CategoryColor(int activityType);
// A strip across the parent's width, `left` and `right` kept free, `top` (or `bottom`) from the
// parent's edge, so a row laid out narrower or wider than its authored size keeps its text clear
// of its buttons.
void Band(engine::GameObject* go, float left, float top, float right, float height);
void BandBottom(engine::GameObject* go, float left, float bottom, float right, float height);
// A menu root: a canvas above the HUD with the menu's own name.
engine::GameObject* MenuCanvas(engine::World& w, const std::string& name, engine::Transform* parent);

}  // namespace game::activityui
