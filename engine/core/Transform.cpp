/*
 * Keeps a tree of poses in which the values relative to the parent are the stored truth and the
 * world values are a cache. The pose setters end in the header's local setters, which mark this
 * transform and all below it; a later matrix read recomputes marked ones from the top down through
 * Refresh. World setters first convert into the parent's space. SetParent also keeps the object's
 * place among the roots, its scene and its active state in step with the tree.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Transform::Transform() { isTransform_ = true; }

Transform::~Transform() = default;

// Leaves the local values alone, so the world pose changes when the parent goes. The world's list
// of roots is not touched: SetParent and World::DestroyNow see to that.
void Transform::DetachFromParent() {
    if (!parent_) return;
    ++s_hierarchyVersion;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_->OnHierarchyChanged();
    parent_ = nullptr;
    MarkMoved();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsChildOf(this))) return;  // no cycles
    GameObject* go = gameObject();
    const bool wasActive = go && go->activeInHierarchy();
    // The world pose has to be read while the old parent is still linked; after the detach the
    // same calls would return the local values.
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    glm::vec3 ws = lossyScale();
    DetachFromParent();
    ++s_hierarchyVersion;
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    MarkMoved();
    if (go && go->world_) go->world_->SetRoot(go, parent_ == nullptr);
    if (go && parent_) go->sceneId_ = parent_->gameObject()->sceneId_;
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // A world scale of 2 under a parent scale of 4 becomes a local 0.5. Where the parent's
        // scale is 0 the world value is stored as it is, to avoid a division by zero.
        SetLocalScale(
            glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z));
    }
    OnHierarchyChanged();
    if (parent_) parent_->OnHierarchyChanged();
    // Moving under an inactive parent (or out from under one) switches the subtree.
    if (go && go->world_) {
        const bool nowActive = go->activeInHierarchy();
        if (wasActive != nowActive) {
            go->activeSelf_ = !go->activeSelf_;  // let SetActive compute the transition
            // The argument is the flag's earlier value: true was flipped to false above, so
            // SetActive(true) is called and finds a difference.
            go->SetActive(!go->activeSelf_);
        }
    }
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The index counts the list without this transform: moving A to 1 in A B C gives B A C. The
    // clamp is also what lets SetAsLastSibling pass a huge number.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
    parent_->OnHierarchyChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Descends one name at a time, inactive children included. Only the first child with a matching
// name is followed: with two children called Panel, a Button under the second is not found by
// "Panel/Button".
Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

glm::mat4 Transform::localMatrix() const {
    // Translation * rotation * scale, written out: the rotation's columns scaled, the position
    // last.
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    return glm::mat4(glm::vec4(r[0] * localScale_.x, 0.0f), glm::vec4(r[1] * localScale_.y, 0.0f),
                     glm::vec4(r[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f));
}

void Transform::Refresh() const {
    if (parent_) {
        // Both are affine (their last rows are 0 0 0 1), so the product needs three columns
        // of the parent's matrix for the axes and all four for the position.
        const glm::mat4& p = parent_->WorldMatrix();
        const glm::mat4 l = localMatrix();
        for (int i = 0; i < 3; ++i) world_[i] = p[0] * l[i].x + p[1] * l[i].y + p[2] * l[i].z;
        world_[3] = p[0] * l[3].x + p[1] * l[3].y + p[2] * l[3].z + p[3];
        // The parent's kept rotation and scale are current here because WorldMatrix above
        // refreshed it first.
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        // Axis by axis, so turns in between are ignored: a child rotated 90 degrees about z under
        // a parent scaled (2, 1, 1) still reads (2, 1, 1), though the matrix stretches its y axis.
        worldScale_ = parent_->worldScale_ * localScale_;
    } else {
        world_ = localMatrix();
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    // One counter serves all transforms, so no two refreshes share a number and a kept version
    // does not match by chance.
    worldVersion_ = ++s_worldVersions;
    moved_ = false;
}

glm::mat4 Transform::localToWorldMatrix() const { return WorldMatrix(); }

glm::mat4 Transform::worldToLocalMatrix() const {
    const glm::mat4& world = WorldMatrix();
    // Compared after WorldMatrix, which may have moved the version on. The inverse is worked out
    // at most once per change.
    if (inverseVersion_ != worldVersion_) {
        inverseWorld_ = glm::inverse(world);
        inverseVersion_ = worldVersion_;
    }
    return inverseWorld_;
}

// A transform that moved since its world values were last worked out is read through its
// parent's, without working out its own matrix: most of what moves every frame (walkers) is
// read for its position or facing only.
glm::vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    if (!moved_) return glm::vec3(world_[3]);
    return glm::vec3(parent_->WorldMatrix() * glm::vec4(localPosition_, 1.0f));
}

void Transform::SetPosition(const glm::vec3& world) {
    if (!parent_) {
        SetLocalPosition(world);
        return;
    }
    SetLocalPosition(glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(world, 1.0f)));
}

glm::quat Transform::rotation() const {
    if (!parent_) return localRotation_;
    if (!moved_) return worldRotation_;
    return parent_->rotation() * localRotation_;
}

void Transform::SetRotation(const glm::quat& world) {
    SetLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world);
}

glm::vec3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    if (!moved_) return worldScale_;
    return parent_->lossyScale() * localScale_;
}

glm::quat Transform::Euler(const glm::vec3& d) {
    // Applied z, then x, then y, the order scene authors expect from editors.
    glm::quat qx = glm::angleAxis(glm::radians(d.x), glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(glm::radians(d.y), glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(glm::radians(d.z), glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

static glm::vec3 ToEuler(const glm::quat& q) {
    // Inverse of Euler(): y * x * z order.
    glm::mat3 m = glm::toMat3(q);
    float sx = -m[2][1];
    // Rounding can push the sine slightly past 1, for which asin gives NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Within about 0.8 degrees of straight up or down, y and z turn about the same axis and
        // cannot be told apart. All of it goes to y: Euler(90, 30, 10) reads back as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        return deg < 0 ? deg + 360.0f : deg;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

glm::vec3 Transform::eulerAngles() const { return ToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(Euler(degrees)); }
glm::vec3 Transform::localEulerAngles() const { return ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(Euler(degrees)); }

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const { return glm::vec3(WorldMatrix() * glm::vec4(p, 1.0f)); }
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }

glm::quat Transform::LookRotation(const glm::vec3& fwd, const glm::vec3& up) {
    glm::vec3 f = glm::length(fwd) < 1e-6f ? glm::vec3(0, 0, 1) : glm::normalize(fwd);
    glm::vec3 r = glm::cross(up, f);
    // Looking along up leaves no sideways direction, so x is taken: forward (0, 1, 0) then gets
    // (0, 0, -1) as its up axis.
    if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: x = right, y = up, z = forward
    return glm::normalize(glm::quat_cast(m));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    SetRotation(LookRotation(target - position(), worldUp));
}

void Transform::Rotate(const glm::vec3& eulerDegrees) {
    // Multiplying on the right turns about the local axes; the other order would turn about the
    // parent's. Normalizing keeps rounding from building up over many calls.
    SetLocalRotation(glm::normalize(localRotation_ * Euler(eulerDegrees)));
}

}  // namespace engine
