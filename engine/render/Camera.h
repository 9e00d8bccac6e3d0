// A view into the 3D world. Enabled cameras draw in ascending depth (a higher depth on top),
// each into its viewport rect, showing the layers in its culling mask. Perspective (vertical
// field of view in degrees) or orthographic (half the view height in world units).
// Screen points are pixels with the origin at the top left and y down, like pointer positions;
// viewport points are the same in 0..1 of the camera's rect. z of a screen or viewport point is
// the distance in front of the camera along its forward axis. The projections read the screen
// size from Screen, so they work the same in headless runs.
#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ray.h"

namespace engine {

enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };

class Camera : public Component {
public:
    float fieldOfView = 60.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    glm::vec4 backgroundColor{0.96f, 0.90f, 0.82f, 1.0f};
    std::uint32_t cullingMask = 0xFFFFFFFFu;  // bit n: layer n
    // Normalised viewport: x, y of the top-left corner, width, height.
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};

    // The viewport in screen pixels: x, y of the top-left corner, width, height.
    glm::vec4 pixelRect() const;
    float aspect() const;
    bool ShowsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

    // OpenGL conventions (right-handed eye space looking down -z, clip depth -1..1).
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    // From the near plane through the point, along the view.
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const;

    // The enabled camera tagged "MainCamera" (lowest depth first); without one, the enabled
    // camera of lowest depth; null when no camera is enabled.
    static Camera* main();
    // Enabled cameras in active objects, in drawing order (ascending depth, then creation).
    static std::vector<Camera*> allCameras();

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    std::uint64_t order_ = 0;
};

}  // namespace engine
