/*
 * Steps both sorts of tween in the late update: scene components through their Tick, then code
 * tweens, whose capture, apply and completion callbacks it runs itself. Stopping a code tween just
 * clears its player's flag; the entry leaves the list when the update ends. The system is found
 * through the current world and added to it on first use.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenComponent.h"

namespace engine {

void TweenSystem::OnLateUpdate() {
    // Components first, in the order they were enabled. Copies: completion handlers may start,
    // stop, enable or destroy tweens.
    std::vector<Ref<TweenComponent>> comps = components_;
    // An earlier handler may have destroyed or disabled a later component, so each is checked
    // again at its turn.
    for (auto& r : comps)
        if (TweenComponent* c = r.Get(); c && c->isActiveAndEnabled()) c->Tick();

    // Code tweens run second, so one that drives the same value as a component wins the frame.
    std::vector<std::shared_ptr<TweenState>> code = code_;
    for (auto& t : code) {
        // Also skips tweens that an earlier callback in this loop stopped.
        if (!t->player.isPlaying()) continue;
        if (!t->alive()) {
            t->player.Stop();
            continue;
        }
        const float dt = t->player.timing.ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
        const TweenPlayer::StepResult r = t->player.Step(dt);
        if (!r.moved) continue;
        if (!t->started) {
            // Start values are read when it first moves, so a delayed tween starts from where
            // the object stands after the delay.
            if (t->capture) t->capture();
            t->started = true;
        }
        if (t->apply) t->apply(t->player.eased());
        if (r.completed && t->onComplete) {
            // Runs a copy, because the handler may set a new onComplete through its own handle
            // while it is still running.
            auto done = t->onComplete;
            done();
        }
    }
    std::erase_if(code_, [](const std::shared_ptr<TweenState>& t) { return !t->player.isPlaying(); });
    std::erase_if(components_, [](const Ref<TweenComponent>& r) { return !r; });
}

void TweenSystem::Add(std::shared_ptr<TweenState> t) {
    // Must come before push_back, or the new tween would stop itself.
    if (t->kind != 0 && t->hasTarget) StopOn(t->target.Get(), t->kind);
    code_.push_back(std::move(t));
}

void TweenSystem::Add(TweenComponent* c) {
    // Enabling and each play both call this; a second entry would tick the component twice a
    // frame.
    for (auto& r : components_)
        if (r.Get() == c) return;
    components_.emplace_back(c);
}

void TweenSystem::Remove(TweenComponent* c) {
    std::erase_if(components_, [c](const Ref<TweenComponent>& r) { return !r || r.Get() == c; });
}

namespace {
// A tween on a transform counts as a tween on its object too.
bool Targets(const TweenState& t, const Object* target) {
    if (!t.hasTarget) return false;
    Object* o = t.target.Get();
    if (!o) return false;
    if (o == target) return true;
    auto* c = dynamic_cast<Component*>(o);
    return c && static_cast<const Object*>(c->gameObject()) == target;
}
}  // namespace

void TweenSystem::StopOn(const Object* target, int kind) {
    if (!target) return;
    for (auto& t : code_)
        if (Targets(*t, target) && (kind == 0 || t->kind == kind)) t->player.Stop();
}

bool TweenSystem::IsTweening(const Object* target) const {
    // A stopped tween can stay listed until the update ends, so the player is asked too.
    for (auto& t : code_)
        if (Targets(*t, target) && t->player.isPlaying()) return true;
    return false;
}

std::size_t TweenSystem::runningCount() const {
    std::size_t n = 0;
    for (auto& t : code_) n += t->player.isPlaying() ? 1 : 0;
    for (auto& r : components_)
        if (TweenComponent* c = r.Get(); c && c->isPlaying()) ++n;
    return n;
}

TweenSystem& TweenSystem::Of(World& w) {
    if (auto* s = w.GetSystem<TweenSystem>()) return *s;
    return w.AddSystem<TweenSystem>();
}

TweenSystem* TweenSystem::Current() {
    World* w = World::Current();
    // Null when there is no current world, which callers must check.
    return w ? &Of(*w) : nullptr;
}

}  // namespace engine
