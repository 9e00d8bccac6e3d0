// Settings and point queries of the current world's 2D physics, for game code that reads like
// Physics2D.gravity = ...; the system is created on first use.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/physics/LayerMask.h"

namespace engine {

class Collider2D;

class Physics2D {
public:
    static glm::vec2 gravity();
    static void SetGravity(const glm::vec2& g);
    static float lengthScale();
    static bool SetLengthScale(float worldUnitsPerSimulationUnit);
    // The first collider (sensors included) covering the point, on a layer in the mask.
    static Collider2D* OverlapPoint(const glm::vec2& point, int layerMask = LayerMask::kEverything);
    static std::vector<Collider2D*> OverlapPointAll(const glm::vec2& point, int layerMask = LayerMask::kEverything);
};

}  // namespace engine
