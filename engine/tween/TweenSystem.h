// Runs every tween of a world once per frame, after LateUpdate and before drawing: the tween
// components that are enabled and the tweens started from code (Tween::Move, Tween::Value...).
// A code tween whose target or owner is destroyed stops silently. Added to a world on first
// need.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/TweenPlayer.h"

namespace engine {

class TweenComponent;

// One tween started from code. Held by the system while it runs and by any TweenHandle.
struct TweenState {
    TweenPlayer player;
    int kind = 0;        // what it animates, for replacing a tween of the same kind
    Ref<Object> target;  // the animated object (empty for value tweens)
    Ref<Object> owner;   // value tweens: stop with this object
    bool hasTarget = false, hasOwner = false;
    bool started = false;           // the start values were taken
    std::function<void()> capture;  // takes the start values when the delay is over
    std::function<void(float eased)> apply;
    std::function<void()> onComplete;
    bool alive() const { return (!hasTarget || target) && (!hasOwner || owner); }
};

class TweenSystem : public WorldSystem {
public:
    int order() const override { return 200; }
    void OnLateUpdate() override;

    void Add(std::shared_ptr<TweenState> t);
    void Add(TweenComponent* c);
    void Remove(TweenComponent* c);
    // Stops the code tweens on `target` (of one kind, or all with kind 0).
    void StopOn(const Object* target, int kind = 0);
    bool IsTweening(const Object* target) const;
    std::size_t runningCount() const;

    static TweenSystem& Of(World& w);
    static TweenSystem* Current();  // of World::Current(), added on need; null without a world

private:
    std::vector<std::shared_ptr<TweenState>> code_;
    std::vector<Ref<TweenComponent>> components_;
};

}  // namespace engine
