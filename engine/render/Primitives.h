// Procedural meshes of the shapes the game's scenes are made of. Every shape is centred on its
// local origin, closed (except the plane, which faces +y), with unit-length outward normals,
// texture coordinates, and front faces wound as Mesh documents. Defaults fit a unit cube, except
// the capsule, which is two units tall like a standing body part. Round shapes of many segments
// carry a far-detail copy with half of them (Mesh::farDetail).
#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace engine {

class Primitives {
public:
    static std::shared_ptr<Mesh> Box(glm::vec3 size = glm::vec3(1.0f));
    // Edges and corners rounded with `radius` (clamped to half the smallest side), `segments`
    // steps per rounded edge.
    static std::shared_ptr<Mesh> RoundedBox(glm::vec3 size = glm::vec3(1.0f), float radius = 0.1f, int segments = 3);
    // Along the y axis.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // Along the y axis; height includes both caps (at least 2 * radius).
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 8);
    // In the x-z plane, facing +y, split into subdivisions x subdivisions cells.
    static std::shared_ptr<Mesh> Plane(glm::vec2 size = glm::vec2(1.0f), int subdivisions = 1);
    // Base at y = -height / 2, apex at +height / 2.
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
};

}  // namespace engine
