// The card every list row of the task and jobs panels is built on: a cream panel with the icon on
// the left, the heading and description, a strip of chips underneath, the start button on the
// right and the lock message that covers it while the row is locked. Rows add their own
// component and chips; the card keeps its texts clear of the button at any row width.
#pragma once
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/World.h"
#include "engine/ui/Ui.h"

namespace game::ui {

inline constexpr glm::vec2 RowCardSize{600, 118};

struct RowCard {
    engine::GameObject* row = nullptr;
    engine::Image* icon = nullptr;
    engine::Text* heading = nullptr;
    engine::Text* description = nullptr;
    engine::Transform* chips = nullptr;  // laid out left to right
    engine::Button* start = nullptr;
    engine::GameObject* lock = nullptr;  // hidden until the row is locked
    engine::Text* lockText = nullptr;
};

// `afterIcon` may add objects that stand between the icon and the texts (a badge on the icon).
RowCard BuildRowCard(engine::World& w, engine::Transform* parent, const std::string& name, const std::string& iconPath,
                     const std::string& startCaption, engine::Color startColor,
                     const std::function<void(engine::GameObject* row)>& afterIcon = nullptr);

}  // namespace game::ui
