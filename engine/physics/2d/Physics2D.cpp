/*
 * Forwards settings to the Physics2DSystem of the current world, which System() adds when there is
 * none yet, so even reading gravity can create it. Without a current world the getters return
 * defaults and the setters do nothing. Point queries go over the world's colliders instead and
 * need no system.
 */
#include "engine/physics/2d/Physics2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/2d/Collider2D.h"
#include "engine/physics/2d/Physics2DSystem.h"

namespace engine {
namespace {
Physics2DSystem* System() {
    World* w = World::Current();
    return w ? &Physics2DSystem::Ensure(*w) : nullptr;
}
}  // namespace

glm::vec2 Physics2D::gravity() {
    auto* s = System();
    return s ? s->gravity() : glm::vec2(0.0f, -9.81f);
}

void Physics2D::SetGravity(const glm::vec2& g) {
    if (auto* s = System()) s->SetGravity(g);
}

float Physics2D::lengthScale() {
    auto* s = System();
    return s ? s->lengthScale() : 1.0f;
}

bool Physics2D::SetLengthScale(float scale) {
    auto* s = System();
    return s && s->SetLengthScale(scale);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(const glm::vec2& point, int layerMask) {
    std::vector<Collider2D*> out;
    World* w = World::Current();
    if (!w) return out;
    // The order of the results is the order of this search, and OverlapPoint returns its first
    // entry.
    for (Collider2D* c : w->FindObjectsOfType<Collider2D>())
        if (c->simulated() && LayerMask(layerMask).Contains(c->gameObject()->layer) && c->OverlapPoint(point))
            out.push_back(c);
    return out;
}

Collider2D* Physics2D::OverlapPoint(const glm::vec2& point, int layerMask) {
    auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
