// 2D colliders on Box2D: circle, box, convex polygon and edges (a chain of two-sided segments, for
// walls). A collider belongs to the nearest Rigidbody2D on its object or a parent; without one it
// is a static collider of its own. Triggers are sensors: they report overlaps but do not push.
// Shape, offset and material changes are picked up at the next physics step.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/2d/PhysicsMaterial2D.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class Physics2DSystem;
class Rigidbody2D;

class Collider2D : public Component {
public:
    bool isTrigger = false;
    glm::vec2 offset{0.0f};
    std::shared_ptr<PhysicsMaterial2D> sharedMaterial;  // empty: friction 0.4, no bounce

    // The nearest Rigidbody2D on this object or a parent (empty for a static collider).
    Rigidbody2D* attachedRigidbody() const;
    bool IsTouching(const Collider2D& other) const;
    bool OverlapPoint(const glm::vec2& worldPoint) const;
    // True while the collider has fixtures in the simulation.
    bool simulated() const { return !fixtures_.empty(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

    // The shapes in the collider's own local frame, offset applied, before its transform's scale.
    struct ShapeSpec {
        enum class Kind { Circle, Polygon, Edge } kind = Kind::Circle;
        std::vector<glm::vec2> points;  // polygon corners, edge points, or the circle centre
        float radius = 0;
    };
    virtual std::vector<ShapeSpec> Shapes() const = 0;

private:
    friend class Physics2DSystem;
    friend class Rigidbody2D;
    struct BodyShape {
        ShapeSpec::Kind kind;
        std::vector<glm::vec2> points;  // simulation units, in the body's frame
        float radius = 0;
    };
    void Attach();        // to its Rigidbody2D, or as a static collider when there is none
    void AttachStatic();  // as a static collider with a body of its own
    void Detach();
    void Sync();  // picks up shape, pose-in-body and material changes
    std::vector<BodyShape> BodyShapes() const;
    std::vector<float> Signature(const std::vector<BodyShape>& shapes) const;
    void Build(const std::vector<BodyShape>& shapes);
    bool UpdateInPlace(const std::vector<BodyShape>& shapes);
    void Register();

    std::vector<b2Fixture*> fixtures_;
    b2Body* body_ = nullptr;
    b2Body* ownBody_ = nullptr;  // static body of a collider without a Rigidbody2D
    Physics2DSystem* system_ = nullptr;
    std::vector<float> builtSignature_;
    glm::vec2 writtenPosition_{0.0f};
    float writtenAngle_ = 0;
};

class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;

protected:
    std::vector<ShapeSpec> Shapes() const override;
};

class BoxCollider2D final : public Collider2D {
public:
    glm::vec2 size{1.0f};

protected:
    std::vector<ShapeSpec> Shapes() const override;
};

// Convex, 3 to 8 points (Box2D's limit); the hull of the points is used.
class PolygonCollider2D final : public Collider2D {
public:
    std::vector<glm::vec2> points;

protected:
    std::vector<ShapeSpec> Shapes() const override;
};

class EdgeCollider2D final : public Collider2D {
public:
    std::vector<glm::vec2> points;
    bool loop = false;  // also join the last point to the first

protected:
    std::vector<ShapeSpec> Shapes() const override;
};

}  // namespace engine
