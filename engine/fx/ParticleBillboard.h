// What a renderer needs to draw one particle: a camera-facing quad at a world position, its
// width and height in world units, a colour (RGBA, multiplied with the texture) and a rotation
// in the view plane. Particle systems hand these out per texture name so a renderer can batch
// them.
#pragma once
#include <glm/glm.hpp>

namespace engine {

struct ParticleBillboard {
    glm::vec3 position{0.0f};
    glm::vec2 size{1.0f};
    glm::vec4 color{1.0f};
    float rotation = 0.0f;  // degrees
};

}  // namespace engine
