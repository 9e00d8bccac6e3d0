/*
 * Each late frame this tests the main camera's position against every wall that has a paired
 * direction and switches the wall's game object on or off to match. The outcome is kept per wall
 * together with the eye position it was worked out for. A later frame with the same eye and no
 * wall changed from that record ends before any work is done.
 */
#include "game/camera/WindowsCameraDirection.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/Reach.h"
#include "game/core/Reference.h"

namespace game {

// Only the sign counts, so `side` need not be unit length. With side (0,0,1) and the wall at the
// origin, a camera at z = 5 gives 5 and shows it, one at z = -5 gives -5 and hides it.
bool WindowsCameraDirection::IsVisible(glm::vec3 side, glm::vec3 camera, glm::vec3 wall) {
    return glm::dot(side, camera - wall) > 0.0f;
}

bool WindowsCameraDirection::SwitchedSince(std::size_t n) const {
    const engine::Ref<engine::Transform>* walls = TargetMesh.data();
    const std::uint8_t* shown = lastShown_.data();
    for (std::size_t i = 0; i < n; ++i)
        if (const engine::Transform* wall = walls[i].Get())
            if (wall->gameObject()->activeSelf() != (shown[i] != 0)) return true;
    return false;
}

void WindowsCameraDirection::LateUpdate() {
    Reference* ref = Reach(Reference::Instance);
    engine::GameObject* cam = ref ? ref->MainCamera.Get() : nullptr;
    if (!cam) return;
    if (TargetMesh.size() != direction.size() && !warned_) {
        // Walls without a direction have no side to be seen from: they are left as they are.
        engine::Log::Warning(engine::Log::Cat("WindowsCameraDirection on ", gameObject()->name, ": ", TargetMesh.size(),
                                              " walls but ", direction.size(), " directions"));
        warned_ = true;
    }
    const glm::vec3 eye = cam->transform()->position();
    const std::size_t n = std::min(TargetMesh.size(), direction.size());
    // The size test must precede SwitchedSince, which reads n entries of lastShown_ unchecked.
    if (decided_ && eye == lastEye_ && lastShown_.size() == n && !SwitchedSince(n)) return;
    lastShown_.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        engine::Transform* wall = TargetMesh[i].Get();
        // An empty entry keeps its 0, and SwitchedSince skips it as well.
        if (!wall) continue;
        const bool show = IsVisible(direction[i], eye, wall->position());
        if (wall->gameObject()->activeSelf() != show) wall->gameObject()->SetActive(show);
        lastShown_[i] = show ? 1 : 0;
    }
    lastEye_ = eye;
    decided_ = true;
}

}  // namespace game
