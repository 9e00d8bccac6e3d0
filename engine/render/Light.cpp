/*
 * Keeps enabled lights in one process-wide list of raw pointers, in enabling order; Sun() returns
 * the first that is also active, and the destructor removes the light so no dangling pointer stays
 * behind.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

namespace {
std::vector<Light*>& Enabled() {
    static std::vector<Light*> list;
    return list;
}
}  // namespace

Light::~Light() { OnDisable(); }

void Light::OnEnable() {
    auto& l = Enabled();
    if (std::find(l.begin(), l.end(), this) == l.end()) l.push_back(this);
}

void Light::OnDisable() {
    auto& l = Enabled();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

glm::vec3 Light::direction() const { return glm::normalize(transform()->forward()); }

Light* Light::Sun() {
    for (Light* l : Enabled())
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

}  // namespace engine
