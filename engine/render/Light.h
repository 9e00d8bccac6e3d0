// The sun of a scene: a directional light shining along its transform's forward axis, with a
// colour and intensity, a soft hemisphere ambient (sky colour from above, ground colour from
// below) and optional soft shadows. The first enabled light in an active object lights the scene.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class LightType { Directional };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    glm::vec3 color{1.0f, 0.95f, 0.86f};
    float intensity = 1.0f;
    glm::vec3 ambientSkyColor{0.62f, 0.64f, 0.70f};
    glm::vec3 ambientGroundColor{0.42f, 0.36f, 0.31f};
    float ambientIntensity = 1.0f;
    bool shadows = true;
    float shadowStrength = 0.65f;  // 0: no darkening, 1: black shadows (ambient still shows)

    glm::vec3 direction() const;  // unit vector the light travels along

    static Light* Sun();  // the light of the scene, or null

    void OnEnable() override;
    void OnDisable() override;
    ~Light() override;
};

}  // namespace engine
