/*
 * Connects a component to the world through its owner: enabling, routines and delayed calls go
 * from owner_ to its world_, with the component passed along as the one they belong to. Without an
 * owner or a world, SetEnabled still stores its flag and StartRoutine hands the routine back
 * unstarted, while the other requests do nothing.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return owner_ ? owner_->transform() : nullptr; }

const std::string& Component::name() const {
    // The result is a reference, so the case without an owner needs a string that outlives the
    // call.
    static const std::string none;
    return owner_ ? owner_->name : none;
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored, so a switch made before awoken_ is set or under an inactive
    // object runs no hook here.
    if (!owner_ || !owner_->world_ || !awoken_ || !owner_->activeInHierarchy()) return;
    if (enabled) owner_->world_->OnActivated(this);
    else owner_->world_->OnDeactivated(this);
}

Routine Component::StartRoutine(Routine routine) {
    World* w = owner_ ? owner_->world_ : nullptr;
    if (!w) return routine;
    // Only the object's active state is checked; a disabled component in an active object can
    // still start routines.
    if (!owner_->activeInHierarchy()) {
        Log::Error(Log::Cat("Routine could not be started because the object \"", owner_->name, "\" is inactive"));
        return routine;
    }
    return w->routines().Start(std::move(routine), this);
}

void Component::StopRoutine(const Routine& routine) {
    if (owner_ && owner_->world_) owner_->world_->routines().Stop(routine);
}

void Component::StopAllRoutines() {
    if (owner_ && owner_->world_) owner_->world_->routines().StopAllOf(this);
}

void Component::Invoke(const std::string& name, float delay, std::function<void()> call) {
    if (owner_ && owner_->world_) owner_->world_->invokes().Add(this, name, delay, 0, std::move(call));
}

void Component::InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> call) {
    // Invoke passes 0 as the rate of a single call, so a rate of 0 or -2 is raised to 0.0001 to
    // stay a repeating one.
    if (owner_ && owner_->world_)
        owner_->world_->invokes().Add(this, name, delay, rate > 0 ? rate : 0.0001f, std::move(call));
}

void Component::CancelInvoke(const std::string& name) {
    if (owner_ && owner_->world_) owner_->world_->invokes().Cancel(this, &name);
}

void Component::CancelInvoke() {
    if (owner_ && owner_->world_) owner_->world_->invokes().Cancel(this, nullptr);
}

bool Component::IsInvoking(const std::string& name) const {
    return owner_ && owner_->world_ && owner_->world_->invokes().IsPending(this, &name);
}

bool Component::IsInvoking() const {
    return owner_ && owner_->world_ && owner_->world_->invokes().IsPending(this, nullptr);
}

}  // namespace engine
