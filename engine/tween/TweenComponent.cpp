/*
 * Copies the component's public settings into its player on each play, registers the component
 * with the TweenSystem, and turns the player's eased progress into a value through the subclass's
 * Apply. The system calls Tick in its late update while the component is active and enabled.
 */
#include "engine/tween/TweenComponent.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void TweenComponent::Begin(bool forward) {
    const bool fromRest = !player_.isPlaying();
    played_ = true;
    player_.timing.duration = duration;
    player_.timing.startDelay = startDelay;
    player_.timing.ease = ease;
    player_.timing.ignoreTimeScale = ignoreTimeScale;
    player_.timing.loop = loop;
    player_.timing.loopCount = loopCount;
    player_.Play(forward);
    // Shows the starting value at once, even while a start delay holds the tween.
    if (fromRest) Apply(player_.eased());
    if (TweenSystem* s = TweenSystem::Current()) s->Add(this);
}

void TweenComponent::PlayForward() { Begin(true); }
void TweenComponent::PlayReverse() { Begin(false); }
// played_ is needed because a fresh player already reports forward.
void TweenComponent::Toggle() { Begin(!played_ || !player_.isForward()); }

void TweenComponent::SetProgress(float p) {
    player_.SetProgress(p);
    // eased() uses the player's copy of the ease, which may be older than the public field.
    player_.timing.ease = ease;
    Apply(player_.eased());
}

void TweenComponent::OnEnable() {
    if (TweenSystem* s = TweenSystem::Current()) s->Add(this);
    if (playOnEnable) {
        player_.Stop();
        player_.SetProgress(0);
        PlayForward();
    }
}

void TweenComponent::OnDisable() {
    player_.Stop();
    // Looks the system up without TweenSystem::Current(), which would create a missing one.
    if (World* w = World::Current())
        if (auto* s = w->GetSystem<TweenSystem>()) s->Remove(this);
}

void TweenComponent::Tick() {
    const float dt = player_.timing.ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    const TweenPlayer::StepResult r = player_.Step(dt);
    // The value is applied before the event, so handlers find the object at its end.
    if (r.moved) Apply(player_.eased());
    if (r.completed) onComplete.Invoke();
}

void SlideTween::Apply(float e) {
    const glm::vec3 p = from + (to - from) * e;
    if (auto* rect = dynamic_cast<RectTransform*>(transform())) rect->anchoredPosition = glm::vec2(p);
    else transform()->SetLocalPosition(p);
}
void ScaleTween::Apply(float e) { transform()->SetLocalScale(from + (to - from) * e); }
void RotateTween::Apply(float e) { transform()->SetLocalEulerAngles(from + (to - from) * e); }
void ValueTween::Apply(float e) {
    value_ = from + (to - from) * e;
    onValue.Invoke(value_);
}

}  // namespace engine
