// Position, rotation (a quaternion) and scale relative to a parent, and the ordered children.
// Coordinates: x right, y up, z forward (as the game's scenes are authored); angles in degrees
// where a function says "euler". World values are computed from the chain of parents when first
// read after a change and kept until this transform or one above it changes again: the local
// values are written only through the setters, which mark the transform and everything below it.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p) {
        if (p == localPosition_) return;
        localPosition_ = p;
        MarkMoved();
    }
    void SetLocalRotation(const glm::quat& q) {
        if (q == localRotation_) return;
        localRotation_ = q;
        MarkMoved();
    }
    void SetLocalScale(const glm::vec3& s) {
        if (s == localScale_) return;
        localScale_ = s;
        MarkMoved();
    }

    Transform* parent() const { return parent_; }
    // Keeps the world pose by default, as when an object is re-parented in an editor.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Child by name, or by a slash-separated path of names ("Panel/Button").
    Transform* Find(const std::string& path) const;
    Transform* root();
    bool IsChildOf(const Transform* other) const;

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 lossyScale() const;
    glm::vec3 eulerAngles() const;  // world, degrees
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // Changes whenever the world matrix does (this transform's or any parent's values), so that
    // anything derived from it can be kept until then.
    std::uint64_t worldVersion() const { return WorldMatrix(), worldVersion_; }

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
    void Translate(const glm::vec3& delta) { SetPosition(position() + delta); }
    void Rotate(const glm::vec3& eulerDegrees);  // local axes

    // Bumped whenever any transform changes parent, so caches of what lies up a chain (a
    // collider's body, say) know when to look again.
    static std::uint64_t hierarchyVersion() { return s_hierarchyVersion; }

    static glm::quat Euler(const glm::vec3& degrees);
    static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

protected:
    // Called after the parent or the sibling order changed (UI layout listens).
    virtual void OnHierarchyChanged() {}

private:
    friend class GameObject;
    friend class World;
    void DetachFromParent();
    // Marks the kept world values of this transform and of everything below it as out of date.
    // A marked transform's children are always marked too (a world value is only worked out
    // after its parent's), so the walk stops at the first one already marked.
    void MarkMoved() {
        if (moved_) return;
        moved_ = true;
        for (Transform* c : children_) c->MarkMoved();
    }
    // Works out the world matrix, rotation and scale again if this transform was marked.
    void Refresh() const;
    const glm::mat4& WorldMatrix() const {
        if (moved_) Refresh();
        return world_;
    }
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable bool moved_ = true;  // the kept world values below are out of date
    mutable glm::mat4 world_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale_{1.0f};
    mutable glm::mat4 inverseWorld_{1.0f};
    mutable std::uint64_t worldVersion_ = 0;
    mutable std::uint64_t inverseVersion_ = 0;
    static inline std::uint64_t s_worldVersions = 0;
    static inline std::uint64_t s_hierarchyVersion = 0;
};

}  // namespace engine
