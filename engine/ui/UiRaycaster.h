// Finds the widgets under a screen point: canvas layers from the top (highest sortingOrder)
// down, and inside each layer the graphics in reverse draw order (later siblings first). Only
// graphics that are raycast targets, active, enabled, not clipped away and not in a group that
// lets the pointer through are hit. The first result is the widget a finger would touch.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/PointerEventData.h"

namespace engine {

class World;

class UiRaycaster {
public:
    static std::vector<RaycastResult> RaycastAll(const World& world, glm::vec2 screenPoint);
    static RaycastResult Raycast(const World& world, glm::vec2 screenPoint);
};

}  // namespace engine
