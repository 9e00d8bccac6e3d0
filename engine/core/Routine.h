// Resumable routines on C++20 coroutines:
//
//     Routine Blink() { for (;;) { Toggle(); co_await WaitForSeconds(0.5f); } }
//     handle = StartRoutine(Blink());
//
// A started routine runs at once up to its first wait. Waits: game-time seconds (scaled, so a
// time scale of 0 holds them), real seconds, the next frame, the end of the frame, a condition,
// or another routine (which runs to completion first). Any wait resumes on a later frame, never
// the frame it began in (the end-of-frame wait excepted). A stopped routine keeps its frame and
// local state for as long as a Routine object refers to it; starting that Routine again resumes
// it at once after the wait it stood at.
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class Component;
struct RoutineState;

struct WaitSpec {
    enum class Kind { None, GameTime, RealTime, NextFrame, EndOfFrame, Until } kind = Kind::None;
    double until = 0;
    std::uint64_t frame = 0;  // the frame the wait began in
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept;
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}

    bool IsValid() const { return state_ != nullptr; }
    bool IsDone() const;
    bool IsRunning() const;  // scheduled and not finished
    // Stops this routine (it keeps its place; StartRoutine with it again resumes it).
    void Stop();
    const std::shared_ptr<RoutineState>& State() const { return state_; }

    // co_await another routine: it runs now up to its first wait; the caller resumes when it ends.
    bool await_ready();
    void await_suspend(std::coroutine_handle<> caller);
    void await_resume() {}

private:
    std::shared_ptr<RoutineState> state_;
};

struct RoutineState {
    std::coroutine_handle<Routine::promise_type> handle;
    WaitSpec wait;
    std::shared_ptr<RoutineState> child;  // the routine this one waits for, if any
    Ref<Component> owner;
    bool hasOwner = false;
    bool started = false;
    bool done = false;
    bool scheduled = false;
    bool running = false;  // inside resume right now
    ~RoutineState();
    void Resume();
    RoutineState* Leaf() {
        RoutineState* s = this;
        while (s->child && !s->child->done) s = s->child.get();
        return s;
    }
};

// Awaitables. Each records its wait on the routine that awaits it.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

// The world's routine runner. Game code uses Component::StartRoutine / StopRoutine.
class RoutineScheduler {
public:
    enum class Phase { Update, EndOfFrame };
    // Starts (or resumes a stopped) routine; returns it as the handle.
    Routine Start(Routine routine, Component* owner);
    void Stop(const Routine& routine);
    void StopAllOf(const Component* owner);
    void Tick(Phase phase);
    void Clear();
    std::size_t RunningCount() const;

private:
    bool TickOne(RoutineState& s, Phase phase);
    std::vector<std::shared_ptr<RoutineState>> running_;
    std::uint64_t seenStops_ = 0;  // stops and ends already swept out of running_
};

}  // namespace engine
