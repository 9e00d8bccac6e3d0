// Base of the 3D colliders. A collider follows its transform (world position, rotation and
// scale), belongs to its object's layer and tag, and is either solid or a trigger. While it is
// enabled in an active object it takes part in ray casts, overlap queries and trigger tests; the
// physics system that runs those is brought into the world by the first collider if the game has
// not added it. Switching a collider off (or deactivating or destroying its object) reports an
// exit to every trigger partner at once.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
public:
    // One made or gone without ever being switched on or off (inside an open build scope, say)
    // must still join or leave the physics system's list.
    Collider() { ++s_registryVersion; }
    ~Collider() override { ++s_registryVersion; }

    bool isTrigger = false;
    glm::vec3 center{0.0f};  // local offset of the shape

    // The shape in the world, as the collider keeps it (valid until the collider or its
    // transform changes).
    const WorldShape& currentShape() const {
        RefreshShape();
        return shape_;
    }
    // The box round currentShape(), kept with it.
    Aabb bounds() const {
        RefreshShape();
        return box_;
    }
    // The box round the shape as last brought up to date, without looking again.
    const Aabb& lastBounds() const { return box_; }
    // Changes whenever the kept shape is worked out again (after the collider or its transform
    // changed), so that what was found about the shape can be kept until then.
    std::uint64_t shapeStamp() const { return shapeStamp_; }
    // The nearest Rigidbody on this object or a parent, if any.
    Rigidbody* attachedRigidbody() const;
    // This collider alone; ignores layers and the trigger flag.
    bool Raycast(const Ray& ray, RaycastHit* hit, float maxDistance) const;

    // Bumped whenever any collider comes alive or goes away, so the physics system knows when
    // to refresh its list.
    static std::uint64_t registryVersion() { return s_registryVersion; }
    static void NoteRegistryChanged() { ++s_registryVersion; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Brings the kept world shape up to date (each kind calls Shape with its own values).
    virtual void RefreshShape() const = 0;
    // The world shape is worked out again only when the transform or the shape's own values
    // (`center` and the packed `params`) changed since last time.
    template <typename Compute>
    void Shape(const glm::vec4& params, Compute compute) const {
        const std::uint64_t version = transform()->worldVersion();
        if (version != shapeVersion_ || center != shapeCenter_ || params != shapeParams_) {
            shape_ = compute();
            box_ = BoundsOf(shape_);
            shapeVersion_ = version;
            shapeCenter_ = center;
            shapeParams_ = params;
            shapeStamp_ = ++s_shapeStamps;
        }
    }

private:
    static inline std::uint64_t s_registryVersion = 0;
    static inline std::uint64_t s_shapeStamps = 0;
    mutable std::uint64_t shapeStamp_ = 0;
    mutable WorldShape shape_{};
    mutable Aabb box_{};
    mutable std::uint64_t shapeVersion_ = 0;
    mutable glm::vec3 shapeCenter_{0.0f};
    mutable glm::vec4 shapeParams_{0.0f};
};

class BoxCollider final : public Collider {
public:
    glm::vec3 size{1.0f};

protected:
    void RefreshShape() const override;
};

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;

protected:
    void RefreshShape() const override;
};

// `direction` 0, 1, 2 = the capsule's axis is local x, y or z. `height` includes both caps.
class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

protected:
    void RefreshShape() const override;
};

}  // namespace engine
