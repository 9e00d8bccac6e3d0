/*
 * Builds code tweens as shared states holding closures: apply writes the value for an eased
 * progress and, for transforms, capture reads the start value. Those two share one heap-held start
 * value, so what capture stores is what apply uses. Start then starts the player and registers the
 * state with the current world's TweenSystem, which steps it and calls the closures. The returned
 * handle shares the state, so chained setters change a tween already running.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// A new tween stops a running one of equal kind on the same transform; 0 replaces nothing in Add
// and matches every kind in StopOn.
enum Kind { kValue = 0, kPosition = 1, kScale = 2, kRotation = 3 };

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
    // q and -q are the same rotation, so flipping b on a negative dot product takes the shorter
    // arc.
    glm::quat bb = glm::dot(a, b) < 0 ? -b : b;
    // Eases that dip below 0 are held at the start.
    if (t <= 0) return a;
    if (t == 1.0f) return bb;  // overshooting eases (t > 1) extrapolate along the arc
    return glm::normalize(glm::slerp(a, bb, t));
}

TweenHandle Start(std::shared_ptr<TweenState> s, float seconds) {
    TweenSystem* sys = TweenSystem::Current();
    // The setters of an empty handle do nothing, so chained calls still work.
    if (!sys) {
        Log::Error("Tween: no world to run in");
        return {};
    }
    s->player.timing.duration = seconds;
    s->player.PlayForward();
    // The player does not advance in the frame of PlayForward, so setters chained there act before
    // the first move.
    sys->Add(s);
    return TweenHandle(std::move(s));
}

std::shared_ptr<TweenState> OnTransform(Transform* t, int kind) {
    auto s = std::make_shared<TweenState>();
    s->kind = kind;
    s->target = t;
    s->hasTarget = true;
    return s;
}
}  // namespace

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // PlayForward has already loaded the countdown, so the player must update it along with the
    // timing field.
    if (s_) s_->player.SetStartDelay(seconds);
    return *this;
}
TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (s_) s_->player.timing.ease = ease;
    return *this;
}
TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
    if (s_) s_->player.timing.ignoreTimeScale = ignore;
    return *this;
}
// Stop leaves the progress alone and makes PlayForward see a play from rest, which reloads the run
// count.
TweenHandle& TweenHandle::SetLoop(LoopMode mode, int count) {
    if (s_) {
        s_->player.timing.loop = mode;
        s_->player.timing.loopCount = count;
        // The run count is taken when a play starts; this one has just started.
        s_->player.Stop();
        const float delay = s_->player.timing.startDelay;
        s_->player.PlayForward();
        s_->player.SetStartDelay(delay);
    }
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (s_) s_->onComplete = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::SetOwner(Component* owner) {
    if (s_) {
        s_->owner = owner;
        s_->hasOwner = owner != nullptr;
    }
    return *this;
}
void TweenHandle::Stop() {
    if (s_) s_->player.Stop();
}
void TweenHandle::Reverse() {
    // Reversed during the start delay, with progress still 0, a tween that does not loop completes
    // at its next advancing step, as there is no way left to go back.
    if (s_ && s_->player.isPlaying()) s_->player.Play(!s_->player.isForward());
}
bool TweenHandle::isPlaying() const { return s_ && s_->player.isPlaying(); }
float TweenHandle::progress() const { return s_ ? s_->player.progress() : 0.0f; }

TweenHandle Tween::Move(Transform* t, glm::vec3 to, float seconds) {
    if (!t) return {};
    auto s = OnTransform(t, kPosition);
    // A first value only; capture overwrites it on the first moving step.
    auto from = std::make_shared<glm::vec3>(t->localPosition());
    Ref<Transform> ref(t);
    s->capture = [ref, from] {
        if (ref) *from = ref->localPosition();
    };
    s->apply = [ref, from, to](float e) {
        // From x = 2 to 10, e = 0.25 gives 4 and an overshooting e = 1.1 gives 10.8.
        if (ref) ref->SetLocalPosition(*from + (to - *from) * e);
    };
    return Start(std::move(s), seconds);
}

TweenHandle Tween::MoveWorld(Transform* t, glm::vec3 to, float seconds) {
    if (!t) return {};
    // Shares its kind with Move and Slide, so starting one of the three stops another running on
    // this transform.
    auto s = OnTransform(t, kPosition);
    auto from = std::make_shared<glm::vec3>(t->position());
    Ref<Transform> ref(t);
    s->capture = [ref, from] {
        if (ref) *from = ref->position();
    };
    s->apply = [ref, from, to](float e) {
        if (ref) ref->SetPosition(*from + (to - *from) * e);
    };
    return Start(std::move(s), seconds);
}

TweenHandle Tween::Slide(RectTransform* t, glm::vec2 to, float seconds) {
    if (!t) return {};
    auto s = OnTransform(t, kPosition);
    auto from = std::make_shared<glm::vec2>(t->anchoredPosition);
    Ref<RectTransform> ref(t);
    s->capture = [ref, from] {
        if (ref) *from = ref->anchoredPosition;
    };
    s->apply = [ref, from, to](float e) {
        if (ref) ref->anchoredPosition = *from + (to - *from) * e;
    };
    return Start(std::move(s), seconds);
}

TweenHandle Tween::Scale(Transform* t, glm::vec3 to, float seconds) {
    if (!t) return {};
    auto s = OnTransform(t, kScale);
    auto from = std::make_shared<glm::vec3>(t->localScale());
    Ref<Transform> ref(t);
    s->capture = [ref, from] {
        if (ref) *from = ref->localScale();
    };
    s->apply = [ref, from, to](float e) {
        if (ref) ref->SetLocalScale(*from + (to - *from) * e);
    };
    return Start(std::move(s), seconds);
}

TweenHandle Tween::Rotate(Transform* t, glm::quat to, float seconds) {
    if (!t) return {};
    auto s = OnTransform(t, kRotation);
    auto from = std::make_shared<glm::quat>(t->rotation());
    Ref<Transform> ref(t);
    s->capture = [ref, from] {
        if (ref) *from = ref->rotation();
    };
    s->apply = [ref, from, to](float e) {
        if (ref) ref->SetRotation(Slerp(*from, to, e));
    };
    return Start(std::move(s), seconds);
}

TweenHandle Tween::RotateLocalEuler(Transform* t, glm::vec3 to, float seconds) {
    if (!t) return {};
    auto s = OnTransform(t, kRotation);
    auto from = std::make_shared<glm::vec3>(t->localEulerAngles());
    Ref<Transform> ref(t);
    s->capture = [ref, from] {
        if (ref) *from = ref->localEulerAngles();
    };
    s->apply = [ref, from, to](float e) {
        // Each angle runs as a plain number with no shortest-arc choice: from 350 to 10, e = 0.5
        // gives 180.
        if (ref) ref->SetLocalEulerAngles(*from + (to - *from) * e);
    };
    return Start(std::move(s), seconds);
}

TweenHandle Tween::Value(float from, float to, float seconds, std::function<void(float)> onUpdate) {
    auto s = std::make_shared<TweenState>();
    // The start is the caller's number, held by copy, so no capture is set and a delay does not
    // change it.
    s->apply = [from, to, onUpdate = std::move(onUpdate)](float e) {
        if (onUpdate) onUpdate(from + (to - from) * e);
    };
    return Start(std::move(s), seconds);
}

TweenHandle Tween::Value(glm::vec3 from, glm::vec3 to, float seconds, std::function<void(glm::vec3)> onUpdate) {
    auto s = std::make_shared<TweenState>();
    s->apply = [from, to, onUpdate = std::move(onUpdate)](float e) {
        if (onUpdate) onUpdate(from + (to - from) * e);
    };
    return Start(std::move(s), seconds);
}

void Tween::Cancel(Object* target) {
    // Kind 0 matches all kinds. The target may be the transform or its game object.
    if (TweenSystem* s = TweenSystem::Current()) s->StopOn(target, 0);
}

bool Tween::IsTweening(Object* target) {
    TweenSystem* s = TweenSystem::Current();
    return s && s->IsTweening(target);
}

}  // namespace engine
