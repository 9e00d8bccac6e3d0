// Groups the colliders of an object and its children into one body: they never trigger each
// other, and trigger reports reach the body's object as well as the collider's own. The engine
// does not integrate 3D dynamics; `isKinematic` is kept for scene code that sets it, and
// `detectCollisions` off takes the body's colliders out of trigger tests (ray casts still see them).
#pragma once
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

namespace engine {

class Rigidbody final : public Component {
public:
    // Colliders keep track of their body, so one coming or going tells them to look again.
    Rigidbody() { Collider::NoteRegistryChanged(); }
    ~Rigidbody() override { Collider::NoteRegistryChanged(); }

    bool isKinematic = false;
    bool detectCollisions = true;
};

}  // namespace engine
