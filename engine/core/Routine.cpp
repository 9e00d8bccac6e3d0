#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
bool g_inEndOfFramePhase = false;
// Waits for an end of frame not yet over, in any scheduler (an upper bound: a routine dropped
// while it waits leaves its count behind, which only costs a pass). With none the end-of-frame
// pass has nothing to do, as in the usual frame where every routine waits on time.
int g_endOfFrameWaits = 0;
// Bumped whenever a routine stops or finishes, in any scheduler, so that a pass in which none
// did can leave its list as it is.
std::uint64_t g_stops = 0;

void ClearWait(WaitSpec& w) {
    if (w.kind == WaitSpec::Kind::EndOfFrame && g_endOfFrameWaits > 0) --g_endOfFrameWaits;
    w = {};
}
constexpr double kTimeSlack = 1e-6;

void SetWait(std::coroutine_handle<Routine::promise_type> h, WaitSpec w) {
    w.frame = Time::frameCount();
    h.promise().state->wait = std::move(w);
}

bool Satisfied(const WaitSpec& w, RoutineScheduler::Phase phase) {
    using K = WaitSpec::Kind;
    if (w.kind == K::None) return true;
    if (w.kind == K::EndOfFrame) {
        if (phase != RoutineScheduler::Phase::EndOfFrame) return false;
        // Awaited during an end-of-frame pass: the next frame's pass. Otherwise: this frame's.
        return w.until == 0 || Time::frameCount() > w.frame;
    }
    if (phase != RoutineScheduler::Phase::Update) return false;
    if (Time::frameCount() <= w.frame) return false;
    switch (w.kind) {
        case K::GameTime: return Time::time() + kTimeSlack >= w.until;
        case K::RealTime: return Time::unscaledTime() + kTimeSlack >= w.until;
        case K::NextFrame: return true;
        case K::Until: return !w.predicate || w.predicate();
        default: return true;
    }
}

// Runs s (or the routine it waits for) on if its wait is over. True when s has finished.
bool Advance(RoutineState& s, RoutineScheduler::Phase phase) {
    if (s.done) return true;
    if (s.child) {
        if (!s.child->done && !Advance(*s.child, phase)) return false;
        s.child.reset();
        ClearWait(s.wait);
        s.Resume();
        return s.done;
    }
    if (!Satisfied(s.wait, phase)) return false;
    ClearWait(s.wait);
    s.Resume();
    return s.done;
}
}  // namespace

Routine Routine::promise_type::get_return_object() {
    auto s = std::make_shared<RoutineState>();
    s->handle = std::coroutine_handle<promise_type>::from_promise(*this);
    state = s.get();
    return Routine(std::move(s));
}

std::suspend_always Routine::promise_type::final_suspend() noexcept {
    state->done = true;
    ++g_stops;
    return {};
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(Log::Cat("Routine stopped by an exception: ", e.what()));
    } catch (...) {
        Log::Error("Routine stopped by an exception");
    }
    state->done = true;
    ++g_stops;
}

bool Routine::IsDone() const { return !state_ || state_->done; }
bool Routine::IsRunning() const { return state_ && state_->scheduled && !state_->done; }
void Routine::Stop() {
    if (state_) state_->scheduled = false;
    ++g_stops;
}

bool Routine::await_ready() {
    if (!state_) return true;
    if (!state_->started) {
        state_->started = true;
        state_->Resume();
    }
    return state_->done;
}

void Routine::await_suspend(std::coroutine_handle<> caller) {
    auto h = std::coroutine_handle<promise_type>::from_address(caller.address());
    RoutineState* parent = h.promise().state;
    if (state_->scheduled) {
        // Already running on its own: just wait for it to end.
        auto child = state_;
        WaitSpec w;
        w.kind = WaitSpec::Kind::Until;
        w.predicate = [child] { return child->done; };
        w.frame = Time::frameCount();
        parent->wait = std::move(w);
        return;
    }
    if (parent->hasOwner) {
        state_->owner = parent->owner;
        state_->hasOwner = true;
    }
    parent->child = state_;
}

RoutineState::~RoutineState() {
    if (handle) handle.destroy();
}

void RoutineState::Resume() {
    if (!handle || done || running) return;
    running = true;
    handle.resume();
    running = false;
}

void WaitForSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    WaitSpec w;
    w.kind = WaitSpec::Kind::GameTime;
    w.until = Time::time() + seconds;
    SetWait(h, std::move(w));
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    WaitSpec w;
    w.kind = WaitSpec::Kind::RealTime;
    w.until = Time::unscaledTime() + seconds;
    SetWait(h, std::move(w));
}

void WaitForNextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    WaitSpec w;
    w.kind = WaitSpec::Kind::NextFrame;
    SetWait(h, std::move(w));
}

void WaitForEndOfFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    WaitSpec w;
    w.kind = WaitSpec::Kind::EndOfFrame;
    w.until = g_inEndOfFramePhase ? 1 : 0;
    ++g_endOfFrameWaits;
    SetWait(h, std::move(w));
}

void WaitUntil::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    WaitSpec w;
    w.kind = WaitSpec::Kind::Until;
    w.predicate = std::move(predicate);
    SetWait(h, std::move(w));
}

void WaitWhile::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    WaitSpec w;
    w.kind = WaitSpec::Kind::Until;
    w.predicate = [p = std::move(predicate)] { return !p(); };
    SetWait(h, std::move(w));
}

Routine RoutineScheduler::Start(Routine routine, Component* owner) {
    auto s = routine.State();
    if (!s || s->done) return routine;
    if (owner) {
        s->owner = owner;
        s->hasOwner = true;
    }
    if (!s->started) {
        s->started = true;
        s->scheduled = true;
        running_.push_back(s);
        s->Resume();
        return routine;
    }
    if (s->scheduled) return routine;  // already running
    s->scheduled = true;
    if (std::find(running_.begin(), running_.end(), s) == running_.end()) running_.push_back(s);
    // A stopped routine resumes at once after the wait it stood at.
    RoutineState* leaf = s->Leaf();
    ClearWait(leaf->wait);
    Advance(*s, Phase::Update);
    return routine;
}

void RoutineScheduler::Stop(const Routine& routine) {
    if (routine.State()) routine.State()->scheduled = false;
    ++g_stops;
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    for (auto& s : running_)
        if (s->hasOwner && s->owner.Get() == owner) s->scheduled = false;
    ++g_stops;
}

void RoutineScheduler::Tick(Phase phase) {
    if (phase == Phase::EndOfFrame && g_endOfFrameWaits == 0) return;
    g_inEndOfFramePhase = phase == Phase::EndOfFrame;
    const std::size_t count = running_.size();
    const double now = Time::time() + kTimeSlack;
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState* r = running_[i].get();
        // The usual case first: a wait on game time not yet over. (An owner gone without
        // stopping its routines is found once the wait is over; it never runs.)
        if (r->wait.kind == WaitSpec::Kind::GameTime && now < r->wait.until && !r->child) continue;
        if (!r->scheduled || r->done || r->running) continue;
        if (r->hasOwner && !r->owner) {
            r->scheduled = false;
            ++g_stops;
            continue;
        }
        // Other waits not yet over are passed over here too; a predicate is asked once, by Advance.
        if (!r->child && r->wait.kind != WaitSpec::Kind::Until && !Satisfied(r->wait, phase)) continue;
        std::shared_ptr<RoutineState> s = running_[i];  // kept alive while it runs
        Advance(*s, phase);
    }
    g_inEndOfFramePhase = false;
    if (seenStops_ == g_stops && running_.size() == count) return;
    seenStops_ = g_stops;
    std::erase_if(running_, [](const std::shared_ptr<RoutineState>& s) { return !s->scheduled || s->done; });
}

void RoutineScheduler::Clear() {
    for (auto& s : running_) s->scheduled = false;
    running_.clear();
}

std::size_t RoutineScheduler::RunningCount() const {
    std::size_t n = 0;
    for (auto& s : running_) n += (s->scheduled && !s->done && (!s->hasOwner || s->owner)) ? 1 : 0;
    return n;
}

}  // namespace engine
