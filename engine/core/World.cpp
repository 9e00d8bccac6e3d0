/*
 * Owns the game objects, carries their components through Awake, OnEnable, Start, the per-frame
 * hooks, OnDisable and OnDestroy, and runs the frame. Step fixes the order: starts, fixed steps,
 * Update, routines, delayed calls, LateUpdate, systems, then destruction, scene switch and list
 * clean-up. Hooks may create, switch or destroy things midway, so walks go over copies or by index
 * up to a count taken beforehand, list entries are blanked rather than erased, and plain Destroy
 * only queues. Compaction has to come last, when Step is no longer walking the lists.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <array>
#include <deque>

#include "engine/core/ClassSlot.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
World* g_current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 10;
// Allowance in seconds for rounding in summed times, so that a call or fixed step due now is not
// put off a frame for falling a hair short.
constexpr double kTimeSlack = 1e-6;

// A module may bring its own system along while a phase runs (its first component created from a
// button press, say); the phase goes on over the list it started with.
// The copy stays on the stack for any usual number of systems: this runs several times a frame.
template <typename F>
void EachSystem(const std::vector<WorldSystem*>& systems, F&& call) {
    constexpr std::size_t kOnStack = 32;
    const std::size_t n = systems.size();
    if (n <= kOnStack) {
        std::array<WorldSystem*, kOnStack> copy;
        std::copy(systems.begin(), systems.end(), copy.begin());
        for (std::size_t i = 0; i < n; ++i) call(copy[i]);
        return;
    }
    // A copy on purpose: a system may add or remove systems while it is called.
    const std::vector<WorldSystem*> copy = systems;  // NOLINT(performance-unnecessary-copy-initialization)
    for (WorldSystem* s : copy) call(s);
}
}  // namespace

// ---------------------------------------------------------------- delayed calls

void InvokeScheduler::Add(Component* owner, const std::string& name, float delay, float rate,
                          std::function<void()> call) {
    Call c;
    c.owner = owner;
    c.ownerKey = owner;
    c.name = name;
    c.due = Time::time() + (delay > 0 ? delay : 0);
    c.rate = rate;
    // Tick wants a later frame than this one, so even a delay of 0 does not run in the frame it
    // was added.
    c.frame = Time::frameCount();
    c.fn = std::move(call);
    calls_.push_back(std::move(c));
}

// Only marks the calls, since this may run from inside a call that Tick is making; Tick sweeps
// them out afterwards. A null name matches all calls of the owner.
void InvokeScheduler::Cancel(const Component* owner, const std::string* name) {
    for (auto& c : calls_)
        if (c.ownerKey == owner && (!name || c.name == *name)) {
            c.cancelled = true;
            anyCancelled_ = true;
        }
}

bool InvokeScheduler::IsPending(const Component* owner, const std::string* name) const {
    for (auto& c : calls_)
        if (!c.cancelled && c.ownerKey == owner && c.owner && (!name || c.name == *name)) return true;
    return false;
}

void InvokeScheduler::Tick() {
    // Calls added by the functions run here land past this count and wait. Entries are reached by
    // index, and each function runs from a copy, because such an addition may move the whole
    // array.
    const std::size_t count = calls_.size();
    const double now = Time::time() + kTimeSlack;
    const std::uint64_t frame = Time::frameCount();
    for (std::size_t i = 0; i < count; ++i) {
        // Not yet due comes first, the usual case. (A call whose owner has gone is dropped once
        // it is due; it never runs.)
        if (now < calls_[i].due || frame <= calls_[i].frame || calls_[i].cancelled) continue;
        if (!calls_[i].owner) {
            calls_[i].cancelled = true;
            anyCancelled_ = true;
            continue;
        }
        std::function<void()> fn = calls_[i].fn;
        if (calls_[i].rate > 0) {
            // Counted from the due time, not from now, so lateness does not add up: due 1.0 with
            // rate 0.5, run at 1.1, is next due at 1.5. A rate shorter than a frame still gives
            // one call a frame.
            calls_[i].due += calls_[i].rate;
            calls_[i].frame = frame;
        } else {
            // Marked before the call, so the function sees itself as no longer pending and may
            // schedule itself again.
            calls_[i].cancelled = true;
            anyCancelled_ = true;
        }
        fn();
    }
    if (!anyCancelled_) return;
    anyCancelled_ = false;
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

// ---------------------------------------------------------------- world

World::World() : scenes_(*this) {
    // Worlds can nest: the last one made is current, and its destructor hands back to the one
    // before. Time is static, hence its reset for each new world.
    previous_ = g_current;
    g_current = this;
    Time::Reset();
}

World::~World() {
    tearingDown_ = true;
    // A copy, because DestroyNow takes each object out of roots_. Objects go while the systems
    // still exist, since DestroyNow reports each one to them.
    std::vector<GameObject*> roots = roots_;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) DestroyNow(*it);
    objects_.clear();
    routines_.Clear();
    invokes_.Clear();
    sortedSystems_.clear();
    systems_.clear();
    while (!systemList_.empty()) systemList_.pop_back();
    ClassSlots::ResetAll();
    if (g_current == this) g_current = previous_;
}

World* World::Current() { return g_current; }

std::uint64_t World::FrameCount() const { return Time::frameCount(); }

GameObject* World::CreateObject(const std::string& name, Transform* parent) {
    auto go = std::make_unique<GameObject>(name);
    GameObject* raw = go.get();
    raw->world_ = this;
    raw->sceneId_ = parent ? parent->gameObject()->sceneId_ : scenes_.ActiveSceneId();
    objects_.push_back(std::move(go));
    // The object starts as a root even with a parent given; SetParent takes it off the list again.
    // world_ has to be set before that, or SetParent would skip the list.
    roots_.push_back(raw);
    RegisterComponent(raw->transform_);
    if (parent) raw->transform_->SetParent(parent, false);
    return raw;
}

void World::SetRoot(GameObject* go, bool isRoot) {
    auto it = std::find(roots_.begin(), roots_.end(), go);
    if (isRoot && it == roots_.end()) roots_.push_back(go);
    if (!isRoot && it != roots_.end()) roots_.erase(it);
}

void World::RegisterComponent(Component* c) {
    if (!c->isTransform_) {
        c->behaviourIndex_ = behaviours_.size();
        behaviours_.push_back(c);
        for (int p = 0; p < kPhaseCount; ++p) {
            // The remembered index lets Unlist and SyncCallable reach the entry without a search.
            // Its flag stays 0 until the component is live and started.
            c->phaseIndex_[p] = phaseLists_[p].size();
            phaseLists_[p].push_back(c);
            phaseCallable_[p].push_back(0);
        }
    }
    if (buildDepth_ > 0) {
        c->inBuild_ = true;
        buildPending_.push_back(c);
        return;
    }
    if (c->owner_->activeInHierarchy()) OnActivated(c);
}

void World::OnActivated(Component* c) {
    if (c->inBuild_ || c->IsDestroying()) return;
    Ref<Component> ref(c);
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        // Awake may have destroyed the component or switched its object off; in the second case a
        // later activation skips Awake and goes on to OnEnable.
        if (!ref || !c->owner_->activeInHierarchy()) return;
    }
    if (c->enabled_ && !c->live_) {
        c->live_ = true;
        SyncCallable(c);
        c->OnEnable();
        // Start waits for RunPendingStarts. A component switched off and on before that is queued
        // twice, which the started_ test there absorbs.
        if (ref && !c->started_) pendingStart_.push_back(ref);
    }
}

void World::OnDeactivated(Component* c) {
    if (!c->live_) return;
    c->live_ = false;
    SyncCallable(c);
    c->OnDisable();
    routines_.StopAllOf(c);
}

void World::BeginBuild() { ++buildDepth_; }

void World::EndBuild() {
    // Builds nest and only the outermost end activates anything; an end without a begin is
    // ignored.
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    std::vector<Ref<Component>> pending;
    pending.swap(buildPending_);
    // All marks are cleared before the first Awake, since OnActivated turns away a component still
    // marked and an Awake may switch on others from the same build.
    for (auto& r : pending)
        if (r) r->inBuild_ = false;
    for (auto& r : pending)
        if (Component* c = r.Get(); c && c->owner_->activeInHierarchy()) OnActivated(c);
}

void World::Destroy(Object* object, float delay) {
    if (!object) return;
    PendingDestroy p;
    p.due = delay > 0 ? Time::time() + delay : -1;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        p.go = go;
        // Without a delay the whole subtree is marked at once, so that searches, activation and
        // pending starts pass it over although it exists until the queue runs. A delayed one stays
        // in normal use until due.
        if (delay <= 0) {
            std::vector<GameObject*> stack{go};
            while (!stack.empty()) {
                GameObject* g = stack.back();
                stack.pop_back();
                g->destroying_ = true;
                for (Transform* t : g->transform_->children()) stack.push_back(t->gameObject());
            }
        }
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->isTransform_) {
            Log::Error("Destroying the transform is not allowed; destroy the object instead");
            return;
        }
        p.component = c;
        if (delay <= 0) c->destroying_ = true;
    } else {
        return;
    }
    destroyQueue_.push_back(p);
}

void World::DestroyImmediate(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) DestroyNow(go);
    else if (auto* c = dynamic_cast<Component*>(object)) DestroyComponentNow(c);
}

void World::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    // The whole tree is marked from its root because DestroyScene picks by the roots' ids. The
    // scene manager's ids start at 1, so 0 stands apart from them.
    GameObject* root = go->transform_->root()->gameObject();
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->sceneId_ = 0;
        for (Transform* t : g->transform_->children()) stack.push_back(t->gameObject());
    }
}

void World::DestroyComponentNow(Component* c) {
    if (!c || c->isTransform_) return;
    // OnDisable and OnDestroy may themselves destroy the component, hence the reference tested
    // after each.
    Ref<Component> ref(c);
    if (c->live_) {
        c->live_ = false;
        SyncCallable(c);
        c->OnDisable();
    }
    if (!ref) return;
    if (c->awoken_) c->OnDestroy();
    if (!ref) return;
    routines_.StopAllOf(c);
    invokes_.Cancel(c, nullptr);
    Unlist(c);
    c->owner_->RemoveComponent(c);
}

void World::DestroyNow(GameObject* go) {
    if (!go) return;
    Ref<GameObject> ref(go);
    // Children first, so that a parent's OnDestroy still finds itself whole but its children gone
    // is never observed half-way.
    std::vector<Transform*> children = go->transform_->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Ref<Transform> t(*it); t) DestroyNow(t->gameObject());
    if (!ref) return;
    go->destroying_ = true;
    std::vector<Component*> comps;
    for (auto& c : go->components_) comps.push_back(c.get());
    // All components are disabled in a pass of their own, so an OnDestroy finds its neighbours
    // already switched off.
    for (Component* c : comps) {
        if (c->live_) {
            c->live_ = false;
            SyncCallable(c);
            c->OnDisable();
        }
    }
    for (Component* c : comps) {
        if (c->awoken_) c->OnDestroy();
        routines_.StopAllOf(c);
        invokes_.Cancel(c, nullptr);
        Unlist(c);
    }
    EachSystem(sortedSystems_, [go](WorldSystem* s) { s->OnObjectDestroyed(go); });
    // Anything added to the object during OnDestroy must leave the update list too.
    for (auto& c : go->components_) Unlist(c.get());
    go->transform_->DetachFromParent();
    // Children attached during the hooks above were not in the copied list; they are cut loose so
    // as not to point at a parent that is gone.
    for (Transform* t : go->transform_->children()) {
        t->parent_ = nullptr;
        t->MarkMoved();
    }
    go->transform_->children_.clear();
    SetRoot(go, false);
    auto it = std::find_if(objects_.begin(), objects_.end(), [go](auto& p) { return p.get() == go; });
    if (it != objects_.end()) {
        // Swapping with the last makes removal cheap but shuffles objects_, so AllObjects takes
        // its order from the roots.
        std::swap(*it, objects_.back());
        objects_.pop_back();
    }
}

void World::DestroyScene(int sceneId) {
    std::vector<GameObject*> doomed;
    for (GameObject* r : roots_)
        if (r->sceneId_ == sceneId) doomed.push_back(r);
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        if (Ref<GameObject> g(*it); g) DestroyNow(*it);
}

void World::ProcessDestroyQueue() {
    for (int round = 0; round < 16 && !destroyQueue_.empty(); ++round) {
        std::vector<PendingDestroy> due, later;
        const double now = Time::time();
        for (auto& p : destroyQueue_) {
            if (p.due < 0 || now + kTimeSlack >= p.due) due.push_back(p);
            else later.push_back(p);
        }
        // Replaced before anything is destroyed: requests made by OnDestroy go into the fresh
        // queue and are handled in the next round. After 16 rounds the rest waits for the next
        // frame.
        destroyQueue_ = std::move(later);
        if (due.empty()) break;
        for (auto& p : due) {
            if (p.go) DestroyNow(p.go.Get());
            else if (p.component) DestroyComponentNow(p.component.Get());
        }
    }
}

std::vector<GameObject*> World::RootObjects() const { return roots_; }

std::vector<GameObject*> World::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (GameObject* r : roots_) out.push_back(r);
    // The list grows while it is walked, which gives breadth-first order: all roots, then their
    // children, then grandchildren. Find therefore returns the match nearest the top.
    for (std::size_t i = 0; i < out.size(); ++i)
        for (Transform* c : out[i]->transform_->children()) out.push_back(c->gameObject());
    return out;
}

GameObject* World::Find(const std::string& name) const {
    for (GameObject* g : AllObjects())
        if (g->name == name && g->activeInHierarchy() && !g->IsDestroying()) return g;
    return nullptr;
}

// The first part may match at any depth, each later one only a direct child. Unlike in
// Transform::Find, a dead end moves on to the next candidate, so "Panel/Button" is found even if
// the first Panel has no Button.
GameObject* World::FindPath(const std::string& path, bool includeInactive) const {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    auto usable = [includeInactive](GameObject* g) {
        return !g->IsDestroying() && (includeInactive || g->activeInHierarchy());
    };
    // Breadth-first match of the rest of the chain below a candidate.
    std::function<GameObject*(GameObject*, std::size_t)> descend = [&](GameObject* g, std::size_t k) -> GameObject* {
        if (k == parts.size()) return g;
        std::deque<GameObject*> q;
        for (Transform* c : g->transform()->children()) q.push_back(c->gameObject());
        for (GameObject* c : q)
            if (c->name == parts[k] && usable(c))
                if (GameObject* hit = descend(c, k + 1)) return hit;
        return nullptr;
    };
    for (GameObject* g : AllObjects())
        if (g->name == parts[0] && usable(g))
            if (GameObject* hit = descend(g, 1)) return hit;
    return nullptr;
}

void World::RunPendingStarts() {
    // A Start can activate further components, which join a new round; past 8 rounds they wait for
    // the next call.
    for (int round = 0; round < 8 && !pendingStart_.empty(); ++round) {
        std::vector<Ref<Component>> pending;
        pending.swap(pendingStart_);
        for (auto& r : pending) {
            Component* c = r.Get();
            // One switched off before its Start is dropped here; OnActivated queues it again.
            if (!c || c->started_ || !c->live_ || c->IsDestroying()) continue;
            c->started_ = true;
            SyncCallable(c);
            c->Start();
        }
    }
}

void World::Unlist(Component* c) {
    if (c->behaviourIndex_ < behaviours_.size() && behaviours_[c->behaviourIndex_] == c) {
        // Left as a hole, since ForEachLive may be walking the phase lists by index and the Send
        // functions this one; CompactBehaviours closes it.
        behaviours_[c->behaviourIndex_] = nullptr;
        behavioursDirty_ = true;
    }
    for (int p = 0; p < kPhaseCount; ++p) {
        auto& list = phaseLists_[p];
        if (c->phaseIndex_[p] < list.size() && list[c->phaseIndex_[p]] == c) {
            list[c->phaseIndex_[p]] = nullptr;
            phaseCallable_[p].Set(c->phaseIndex_[p], false);
            behavioursDirty_ = true;
        }
        // Out of range for the list, so a later Unlist or SyncCallable leaves whatever then sits
        // in the old slot alone.
        c->phaseIndex_[p] = SIZE_MAX;
    }
}

// Has to follow each change of live_ or started_, as ForEachLive picks its entries by the flags.
void World::SyncCallable(Component* c) {
    const bool callable = c->live_ && c->started_;
    for (int p = 0; p < kPhaseCount; ++p)
        if (c->phaseIndex_[p] < phaseLists_[p].size() && phaseLists_[p][c->phaseIndex_[p]] == c)
            phaseCallable_[p].Set(c->phaseIndex_[p], callable);
}

void World::ForEachLive(Phase phase, void (Component::*hook)(), std::uint8_t idleBit) {
    auto& list = phaseLists_[phase];
    auto& callable = phaseCallable_[phase];  // read first: no visit to a sleeping component
    const std::size_t count = list.size();   // those added meanwhile wait for the next frame
    // Most entries sleep (components of inactive objects never called yet); the flags are read
    // afresh after every call, which may switch others on or off.
    for (std::size_t i = callable.Next(0, count); i < count; i = callable.Next(i + 1, count)) {
        Component* c = list[i];
        if (!c) continue;
        if (c->idleHooks_ & idleBit) {  // its hook turned out empty: not called in this phase again
            list[i] = nullptr;
            callable.Set(i, false);
            c->phaseIndex_[phase] = SIZE_MAX;
            behavioursDirty_ = true;
            continue;
        }
        (c->*hook)();
    }
}

void World::CompactBehaviours() {
    if (!behavioursDirty_) return;
    std::size_t w = 0;
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        if (!behaviours_[i]) continue;
        behaviours_[i]->behaviourIndex_ = w;
        behaviours_[w++] = behaviours_[i];
    }
    behaviours_.resize(w);
    for (int p = 0; p < kPhaseCount; ++p) {
        auto& list = phaseLists_[p];
        // w never passes i, so entries slide down in order and none is overwritten unread: A,
        // hole, B becomes A, B, with B's index and flag moved from 2 to 1.
        w = 0;
        auto& callable = phaseCallable_[p];
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!list[i]) continue;
            list[i]->phaseIndex_[p] = w;
            callable.Set(w, callable.Get(i));
            list[w++] = list[i];
        }
        list.resize(w);
        callable.Resize(w);
    }
    behavioursDirty_ = false;
}

void World::SortSystems() {
    sortedSystems_.clear();
    for (auto& s : systemList_) sortedSystems_.push_back(s.get());
    std::stable_sort(sortedSystems_.begin(), sortedSystems_.end(),
                     [](WorldSystem* a, WorldSystem* b) { return a->order() < b->order(); });
}

void World::Step(float unscaledDt) {
    Time::BeginFrame(unscaledDt);
    Clock::Advance(Time::unscaledDeltaTime());
    EachSystem(sortedSystems_, [](WorldSystem* s) { s->OnFrameStart(); });
    RunPendingStarts();

    fixedAccumulator_ += Time::deltaTime();
    const float fixed = Time::fixedDeltaTime();
    int steps = 0;
    while (fixedAccumulator_ + kTimeSlack >= fixed && steps < kMaxFixedStepsPerFrame) {
        Time::BeginFixedStep();
        ForEachLive(kFixedPhase, &Component::FixedUpdate, Component::kIdleFixedUpdate);
        EachSystem(sortedSystems_, [fixed](WorldSystem* s) { s->OnFixedStep(fixed); });
        Time::EndFixedStep();
        fixedAccumulator_ -= fixed;
        ++steps;
    }
    // With a step of 0.02 a frame of 0.3 s asks for 15 steps. Ten run, and the 0.1 s left is
    // dropped; carried over, it would make slow frames slower still.
    if (steps == kMaxFixedStepsPerFrame && fixedAccumulator_ > fixed) fixedAccumulator_ = 0;

    EachSystem(sortedSystems_, [](WorldSystem* s) { s->OnPreUpdate(); });
    // Components activated during the fixed steps or by OnPreUpdate get their Start here, ahead of
    // their first Update.
    RunPendingStarts();
    ForEachLive(kUpdatePhase, &Component::Update, Component::kIdleUpdate);
    routines_.Tick(RoutineScheduler::Phase::Update);
    invokes_.Tick();
    ForEachLive(kLatePhase, &Component::LateUpdate, Component::kIdleLateUpdate);
    EachSystem(sortedSystems_, [](WorldSystem* s) { s->OnLateUpdate(); });
    EachSystem(sortedSystems_, [](WorldSystem* s) { s->OnRender(); });
    routines_.Tick(RoutineScheduler::Phase::EndOfFrame);
    EachSystem(sortedSystems_, [](WorldSystem* s) { s->OnFrameEnd(); });
    // Destruction waits until the frame's hooks and systems are through. The scene switch comes
    // after it, and compaction last, as destroying leaves holes in the lists.
    ProcessDestroyQueue();
    scenes_.Tick();
    CompactBehaviours();
}

// Runs whole frames, so it may overshoot: 1 second in frames of 0.3 takes four, or 1.2 seconds.
// The small tolerance avoids an extra frame from rounding. frameDt must be above 0 for the loop to
// end.
void World::Advance(double seconds, float frameDt) {
    double done = 0;
    while (done + 1e-9 < seconds) {
        Step(frameDt);
        done += frameDt;
    }
}

void World::SendApplicationPause(bool paused) {
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = behaviours_[i]; c && c->live_) c->OnApplicationPause(paused);
}

void World::SendApplicationQuit() {
    // Goes to each component that has woken, disabled ones included, whereas the pause goes to
    // live ones only.
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = behaviours_[i]; c && c->awoken_) c->OnApplicationQuit();
}

}  // namespace engine
