// Position, rotation (a quaternion) and scale relative to a parent, and the ordered children.
// Coordinates: x right, y up, z forward (as the game's scenes are authored); angles in degrees
// where a function says "euler". World values are computed from the chain of parents on demand.
#pragma once
#include <glm/glm.hpp>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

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

    // While one of these is open, a transform whose world matrix has been checked once is taken
    // as it is for the rest of the pass instead of checking its chain again: for passes that read
    // many transforms sharing parents and move none (the trigger tests). Nothing may be moved
    // while it is open. Passes may nest; the outermost one decides.
    class ReadOnlyPass {
    public:
        ReadOnlyPass() {
            if (s_passDepth++ == 0) s_pass = ++s_passes;
        }
        ~ReadOnlyPass() {
            if (--s_passDepth == 0) s_pass = 0;
        }
        ReadOnlyPass(const ReadOnlyPass&) = delete;
        ReadOnlyPass& operator=(const ReadOnlyPass&) = delete;
    };

    static glm::quat Euler(const glm::vec3& degrees);
    static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

protected:
    // Called after the parent or the sibling order changed (UI layout listens).
    virtual void OnHierarchyChanged() {}

private:
    friend class GameObject;
    friend class World;
    void DetachFromParent();
    // The world matrix, recomputed only when this transform's local values, its parent or the
    // parent's world matrix changed since the last call. The local fields are written freely by
    // game code, so the check compares them with the values the cache was made from.
    const glm::mat4& WorldMatrix() const;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable glm::mat4 world_{1.0f};
    mutable glm::mat4 inverseWorld_{1.0f};
    mutable glm::vec3 cachedPosition_{0.0f};
    mutable glm::quat cachedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 cachedScale_{1.0f};
    mutable const Transform* cachedParent_ = nullptr;
    mutable std::uint64_t worldVersion_ = 0;  // 0: nothing cached yet
    mutable std::uint64_t parentVersionSeen_ = 0;
    mutable std::uint64_t inverseVersion_ = 0;
    mutable std::uint64_t checkedInPass_ = 0;  // the read-only pass that last checked the matrix
    static inline std::uint64_t s_pass = 0;    // the open read-only pass (0: none)
    static inline std::uint64_t s_passes = 0;
    static inline int s_passDepth = 0;
    static inline std::uint64_t s_worldVersions = 0;
    static inline std::uint64_t s_hierarchyVersion = 0;
};

}  // namespace engine
