/*
 * Moves a linear progress between 0 and 1, keeping the direction, the delay left and the runs left
 * as state. Begin sets that state when a play starts or turns round; Step spends elapsed seconds
 * on the delay first and on progress after it. Callers read the eased value when Step reports a
 * move.
 */
#include "engine/tween/TweenPlayer.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

void TweenPlayer::Begin(bool forward) {
    const bool turning = playing_ && forward != forward_;
    const bool fromRest = !playing_;
    forward_ = forward;
    requestFrame_ = Time::frameCount();
    if (fromRest) {
        if (forward && progress_ >= 1.0f) progress_ = 0.0f;
        if (!forward && progress_ <= 0.0f) progress_ = 1.0f;
        delayLeft_ = forward ? std::max(0.0f, timing.startDelay) : 0.0f;
        runsLeft_ = timing.loopCount;
    } else if (turning) {
        delayLeft_ = 0;
    }
    playing_ = true;
}

void TweenPlayer::PlayForward() { Begin(true); }
void TweenPlayer::PlayReverse() { Begin(false); }

void TweenPlayer::SetProgress(float p) { progress_ = std::clamp(p, 0.0f, 1.0f); }

void TweenPlayer::SetStartDelay(float seconds) {
    timing.startDelay = std::max(0.0f, seconds);
    if (playing_ && forward_ && progress_ <= 0.0f) delayLeft_ = timing.startDelay;
}

TweenPlayer::StepResult TweenPlayer::Step(float dt) {
    StepResult r;
    if (!playing_) return r;
    if (Time::frameCount() == requestFrame_) return r;
    if (dt <= 0) return r;
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return r;
        // With 0.1 s of delay left, a step of 0.3 s leaves 0.2 s for moving.
        dt = -delayLeft_;  // what is left of this step after the delay
        delayLeft_ = 0;
        r.moved = true;
    }
    const float d = timing.duration;
    float move = d > 0 ? dt / d : 1.0f;
    // Several wraps can fit in one long step; go round as often as needed.
    for (int guard = 0; guard < 64 && (move > 0 || d <= 0); ++guard) {
        const float room = forward_ ? 1.0f - progress_ : progress_;
        if (move < room) {
            progress_ += forward_ ? move : -move;
            r.moved = true;
            break;
        }
        // At progress 0.75, a move of 0.5 uses 0.25 to reach the end; Loop wraps to 0 and the rest
        // brings it to 0.25.
        move -= room;
        progress_ = forward_ ? 1.0f : 0.0f;
        r.moved = true;
        const bool looping = timing.loop != LoopMode::Once;
        // A count of 2 goes to 1 after the first run and to 0 after the second, which completes;
        // -1 is not counted down.
        if (looping && runsLeft_ != 0) {
            if (runsLeft_ > 0) --runsLeft_;
        }
        if (!looping || runsLeft_ == 0) {
            playing_ = false;
            r.completed = true;
            break;
        }
        if (timing.loop == LoopMode::Loop) progress_ = forward_ ? 0.0f : 1.0f;
        else forward_ = !forward_;
        // With no duration a run uses up no time, so one run per step is the limit.
        if (d <= 0) break;
    }
    return r;
}

}  // namespace engine
