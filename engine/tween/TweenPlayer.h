// The timing of one tween: progress 0..1 over a duration, a start delay, an easing, a loop
// mode, and play forward / reverse. Shared by the tween components and the code tweens.
//
// Guarantees:
// - Reversing a running tween turns it where it stands: it goes back along the same eased
//   path and takes as long as it had run.
// - The start delay holds a forward play that begins from rest; turning round, and reverse
//   plays, start at once (a panel slides away as soon as it is asked to).
// - Playing forward from the end (or in reverse from the start) starts over from the far end.
// - A step in the frame the play was asked for does not advance it: it runs on the time after
//   the request, as a routine's wait does.
// - Completion is reported exactly once per play, when a run that does not loop for ever ends.
#pragma once
#include <cstdint>

#include "engine/tween/Ease.h"

namespace engine {

enum class LoopMode { Once, Loop, PingPong };

struct TweenTiming {
    float duration = 0.5f;    // seconds from one end to the other ("movement time")
    float startDelay = 0.0f;  // seconds before a forward play from rest moves
    Ease ease = Ease::Linear;
    bool ignoreTimeScale = false;  // run on real time (not held by a time scale of 0)
    LoopMode loop = LoopMode::Once;
    int loopCount = -1;  // Loop / PingPong: runs before completing; -1 for ever
};

class TweenPlayer {
public:
    TweenTiming timing;

    void PlayForward();
    void PlayReverse();
    void Play(bool forward) { forward ? PlayForward() : PlayReverse(); }
    void Stop() { playing_ = false; }
    // Jumps to a progress without playing (0 = start, 1 = end).
    void SetProgress(float p);
    // Changes the start delay; a forward play that has not moved yet waits the new delay.
    void SetStartDelay(float seconds);

    bool isPlaying() const { return playing_; }
    bool isDelaying() const { return playing_ && delayLeft_ > 0; }
    bool isForward() const { return forward_; }
    float progress() const { return progress_; }  // linear
    float eased() const { return EaseValue(timing.ease, progress_); }

    struct StepResult {
        bool moved = false;      // progress changed (or the delay ended): apply the value
        bool completed = false;  // the play ended in this step
    };
    // dt: seconds of the tween's own clock (game or real).
    StepResult Step(float dt);

private:
    void Begin(bool forward);
    float progress_ = 0;
    float delayLeft_ = 0;
    bool forward_ = true;
    bool playing_ = false;
    int runsLeft_ = -1;
    std::uint64_t requestFrame_ = 0;
};

}  // namespace engine
