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
    // The local offset of the shape.
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& center) { SetShapeValue(center_, center); }

    // The shape in the world, as the collider keeps it (valid until the collider or its
    // transform changes).
    const WorldShape& currentShape() const {
        if (ShapeOutOfDate()) RefreshShape();
        return shape_;
    }
    // The box round currentShape(), kept with it.
    Aabb bounds() const {
        if (ShapeOutOfDate()) RefreshShape();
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
    // Works the kept world shape out again (each kind calls Shape with its own computation).
    virtual void RefreshShape() const = 0;
    // The setters of a kind's own shape values write through this, which counts the change.
    template <typename T>
    void SetShapeValue(T& field, const T& value) {
        if (value == field) return;
        field = value;
        ++shapeValues_;
    }
    template <typename Compute>
    void Shape(Compute compute) const {
        shapeVersion_ = transform()->worldVersion();
        shapeValuesSeen_ = shapeValues_;
        shape_ = compute();
        box_ = BoundsOf(shape_);
        shapeStamp_ = ++s_shapeStamps;
    }

private:
    static inline std::uint64_t s_registryVersion = 0;
    static inline std::uint64_t s_shapeStamps = 0;
    mutable std::uint64_t shapeStamp_ = 0;
    // The shape is worked out again only when the transform's world values or the shape's own
    // values changed since last time.
    bool ShapeOutOfDate() const {
        return shapeValuesSeen_ != shapeValues_ || shapeVersion_ != transform()->worldVersion();
    }
    glm::vec3 center_{0.0f};
    std::uint64_t shapeValues_ = 1;  // bumped by every change of the shape's own values
    mutable std::uint64_t shapeValuesSeen_ = 0;
    mutable WorldShape shape_{};
    mutable Aabb box_{};
    mutable std::uint64_t shapeVersion_ = 0;
};

class BoxCollider final : public Collider {
public:
    const glm::vec3& size() const { return size_; }
    void SetSize(const glm::vec3& size) { SetShapeValue(size_, size); }

protected:
    void RefreshShape() const override;

private:
    glm::vec3 size_{1.0f};
};

class SphereCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius) { SetShapeValue(radius_, radius); }

protected:
    void RefreshShape() const override;

private:
    float radius_ = 0.5f;
};

// `direction` 0, 1, 2 = the capsule's axis is local x, y or z. `height` includes both caps.
class CapsuleCollider final : public Collider {
public:
    float radius() const { return radius_; }
    float height() const { return height_; }
    int direction() const { return direction_; }
    void SetRadius(float radius) { SetShapeValue(radius_, radius); }
    void SetHeight(float height) { SetShapeValue(height_, height); }
    void SetDirection(int direction) { SetShapeValue(direction_, direction); }

protected:
    void RefreshShape() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
