// Marks scene geometry for the navigation mesh: a box, a flat plane (x by z, facing up) or a
// triangle mesh in the object's local space, placed in the world by its transform. Walkable
// geometry forms floors; geometry that is not walkable (walls, furniture) blocks and carves.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/nav/NavMeshTypes.h"

namespace engine {

enum class NavMeshSourceShape { Box, Plane, Mesh };

class NavMeshSource final : public Component {
public:
    NavMeshSourceShape shape = NavMeshSourceShape::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};  // a plane uses x and z
    bool walkable = true;
    std::vector<glm::vec3> meshVertices;  // local space, for the Mesh shape
    std::vector<int> meshIndices;

    NavMeshBuildSource ToBuildSource() const;
};

// The same geometry without a component, for code that lays out a floor plan directly.
NavMeshBuildSource MakeBoxSource(const glm::mat4& localToWorld, const glm::vec3& center, const glm::vec3& size,
                                 bool walkable);
NavMeshBuildSource MakePlaneSource(const glm::mat4& localToWorld, const glm::vec3& center, const glm::vec2& size,
                                   bool walkable);

}  // namespace engine
