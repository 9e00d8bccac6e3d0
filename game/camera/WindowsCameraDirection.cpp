#include "game/camera/WindowsCameraDirection.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/Reference.h"

namespace game {

bool WindowsCameraDirection::IsVisible(glm::vec3 side, glm::vec3 camera, glm::vec3 wall) {
    return glm::dot(side, camera - wall) > 0.0f;
}

void WindowsCameraDirection::LateUpdate() {
    Reference* ref = Reference::Instance;
    engine::GameObject* cam = ref ? ref->MainCamera.Get() : nullptr;
    if (!cam) return;
    if (TargetMesh.size() != direction.size() && !warned_) {
        // Walls without a direction have no side to be seen from: they are left as they are.
        engine::Log::Warning(engine::Log::Cat("WindowsCameraDirection on ", gameObject()->name, ": ",
                                              TargetMesh.size(), " walls but ", direction.size(), " directions"));
        warned_ = true;
    }
    const glm::vec3 eye = cam->transform()->position();
    const std::size_t n = std::min(TargetMesh.size(), direction.size());
    if (decided_ && eye == lastEye_ && lastShown_.size() == n) {
        bool same = true;
        for (std::size_t i = 0; i < n && same; ++i)
            if (engine::Transform* wall = TargetMesh[i].Get())
                same = wall->gameObject()->activeSelf() == lastShown_[i];
        if (same) return;
    }
    lastShown_.assign(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        engine::Transform* wall = TargetMesh[i].Get();
        if (!wall) continue;
        const bool show = IsVisible(direction[i], eye, wall->position());
        if (wall->gameObject()->activeSelf() != show) wall->gameObject()->SetActive(show);
        lastShown_[i] = show;
    }
    lastEye_ = eye;
    decided_ = true;
}

}  // namespace game
