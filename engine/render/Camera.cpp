/*
 * Converts points between world, viewport and screen space, and keeps the list of enabled cameras
 * that main and allCameras read. The matrices are computed afresh on request from the transform,
 * the public fields and the screen size, so nothing needs refreshing after a change. Screen
 * conversions go through viewport space, and rays are built from two unprojected points.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
std::vector<Camera*>& Enabled() {
    // Created on first use, so it exists before the first camera registers. The pointers are not
    // owned; OnDisable, also run by the destructor, takes them out.
    static std::vector<Camera*> list;
    return list;
}
std::uint64_t g_nextOrder = 0;

// Eye space looks down -z while the engine's forward is +z: mirror z.
const glm::mat4 kFlipZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
}  // namespace

Camera::~Camera() { OnDisable(); }

void Camera::OnEnable() {
    auto& l = Enabled();
    if (std::find(l.begin(), l.end(), this) == l.end()) l.push_back(this);
    // Zero means no number yet, hence the increment before use. A camera that is disabled and
    // enabled again keeps its place among equals.
    if (order_ == 0) order_ = ++g_nextOrder;  // first enable fixes the tie-break order
}

void Camera::OnDisable() {
    auto& l = Enabled();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

glm::vec4 Camera::pixelRect() const {
    const float w = static_cast<float>(std::max(Screen::width(), 1));
    const float h = static_cast<float>(std::max(Screen::height(), 1));
    const glm::vec4 r = glm::clamp(rect, 0.0f, 1.0f);
    // On an 800 x 600 screen, rect (0.5, 0, 0.5, 1) gives (400, 0, 400, 600). The minimum of one
    // pixel keeps aspect and ScreenToViewportPoint from dividing by zero.
    return {r.x * w, r.y * h, std::max(r.z * w, 1.0f), std::max(r.w * h, 1.0f)};
}

float Camera::aspect() const {
    const glm::vec4 p = pixelRect();
    return p.z / p.w;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // Scale is left out: a scaled camera object must not stretch the view.
    glm::mat4 world = glm::mat4_cast(t->rotation());
    world[3] = glm::vec4(t->position(), 1.0f);
    // The inverse puts a point 5 units ahead at z = 5; the mirror makes that -5, as the projection
    // expects.
    return kFlipZ * glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix() const {
    const float n = std::max(nearClipPlane, 1e-4f);
    // Far is kept beyond near, since equal planes would make the projection divide by zero.
    const float f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        const float h = orthographicSize, w = h * aspect();
        return glm::ortho(-w, w, -h, h, n, f);
    }
    return glm::perspective(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)), aspect(), n, f);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 eye = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix() * eye;
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    // Clip space has y up, so its top, 1, maps to 0 here. A negative z result means the point lies
    // behind the camera.
    return {ndc.x * 0.5f + 0.5f, 0.5f - ndc.y * 0.5f, -eye.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& v) const {
    const glm::vec4 p = pixelRect();
    return {p.x + v.x * p.z, p.y + v.y * p.w, v.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& s) const {
    const glm::vec4 p = pixelRect();
    return {(s.x - p.x) / p.z, (s.y - p.y) / p.w, s.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& v) const {
    // The point on the view line through v at distance v.z along the forward axis.
    const glm::vec2 ndc{v.x * 2.0f - 1.0f, 1.0f - v.y * 2.0f};
    const glm::mat4 inv = glm::inverse(projectionMatrix() * worldToCameraMatrix());
    // Unprojects the same spot on the near (-1) and far (1) planes, giving two points of the view
    // line for either projection.
    glm::vec4 a = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 b = inv * glm::vec4(ndc, 1.0f, 1.0f);
    const glm::vec3 pa = glm::vec3(a) / a.w, pb = glm::vec3(b) / b.w;
    const glm::vec3 fwd = transform()->forward();
    const glm::vec3 camPos = transform()->position();
    const float da = glm::dot(pa - camPos, fwd), db = glm::dot(pb - camPos, fwd);
    // With planes at 0.3 and 1000, a distance of 10 gives t = 9.7 / 999.7, about 0.0097. Distances
    // outside the planes extrapolate along the line.
    const float t = std::abs(db - da) > 1e-12f ? (v.z - da) / (db - da) : 0.0f;
    return pa + (pb - pa) * t;
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

Ray Camera::ViewportPointToRay(const glm::vec2& v) const {
    const glm::vec3 nearP = ViewportToWorldPoint({v, nearClipPlane});
    // One unit deeper than the first point; their difference gives the direction, parallel for
    // orthographic cameras and spreading for perspective ones.
    const glm::vec3 farP = ViewportToWorldPoint({v, nearClipPlane + 1.0f});
    return Ray(nearP, farP - nearP);
}

Ray Camera::ScreenPointToRay(const glm::vec2& s) const {
    const glm::vec3 v = ScreenToViewportPoint({s, 0.0f});
    return ViewportPointToRay({v.x, v.y});
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Enabled())
        if (c->isActiveAndEnabled()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->order_ < b->order_;
    });
    return out;
}

Camera* Camera::main() {
    // The list is already sorted by depth, so the first tagged camera found is the lowest. It is
    // rebuilt and sorted on each call.
    auto cams = allCameras();
    for (Camera* c : cams)
        if (c->gameObject()->tag == "MainCamera") return c;
    return cams.empty() ? nullptr : cams.front();
}

}  // namespace engine
