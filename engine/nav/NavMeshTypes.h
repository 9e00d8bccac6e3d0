// The plain records of navigation: what a navigation mesh is built from and with which agent
// size, and what its queries answer (a sampled point, a path with its corners and status).
#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// Sizes in world units (metres), angles in degrees. The defaults suit a house: doors of 0.8 m
// stay passable for an agent of radius 0.3.
struct NavMeshBuildSettings {
    float agentRadius = 0.3f;
    float agentHeight = 1.8f;
    float agentClimb = 0.4f;   // highest step an agent walks up
    float agentSlope = 45.0f;  // steepest walkable surface
    float cellSize = 0.1f;     // horizontal resolution
    float cellHeight = 0.05f;  // vertical resolution
    int tileSize = 48;         // cells along a tile's side (at most 200)
    int minRegionArea = 8;     // smaller walkable islands (cells) are dropped
    int mergeRegionArea = 20;  // regions smaller than this (cells) are merged into neighbours
    float edgeMaxLength = 12.0f;
    float edgeMaxError = 1.3f;  // in cells
    int maxObstacles = 256;
};

// World-space triangles. Walkable geometry forms floors (where its slope allows); geometry that
// is not walkable only blocks: nothing under or inside it is walkable, whatever its height.
struct NavMeshBuildSource {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;  // three per triangle
    bool walkable = true;
    // Boxes also carve their footprint exactly (the convex outline on the ground plane).
    std::vector<glm::vec2> footprint;  // x, z; empty for other shapes
    float bottom = 0;
    float top = 0;
};

struct NavMeshHit {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0;
    bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshPath {
    std::vector<glm::vec3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    float Length() const {
        float d = 0;
        for (std::size_t i = 1; i < corners.size(); ++i) d += glm::distance(corners[i - 1], corners[i]);
        return d;
    }
};

enum class ObstacleAvoidanceType { None, Low, Medium, Good, High };

}  // namespace engine
