// The doll's-house cut-away: walls (and windows, door frames) that stand between the main camera
// and the rooms hide themselves. Each wall has a side from which it may be seen; it is shown
// exactly while the camera is on that side (dot product strictly above 0), so a wall seen
// edge-on is hidden too.
#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

class WindowsCameraDirection : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> TargetMesh;
    // One per entry of TargetMesh: points to the side from which that wall may be seen.
    std::vector<glm::vec3> direction;

    // Whether a wall at `wall` seen from `camera` along its visible side `side` is shown.
    static bool IsVisible(glm::vec3 side, glm::vec3 camera, glm::vec3 wall);

    // Runs after the cameras have moved in the frame, so a wall never lags one frame behind. The
    // walls stand still, so while the camera does too (and nobody else switched a wall) there is
    // nothing to work out again.
    void LateUpdate() override;

private:
    bool warned_ = false;
    bool decided_ = false;
    glm::vec3 lastEye_{0.0f};
    std::vector<std::uint8_t> lastShown_;  // per wall: shown (1) or hidden (0) when last decided
    // Whether someone else has switched one of the first n walls since they were last decided.
    bool SwitchedSince(std::size_t n) const;
};

}  // namespace game
