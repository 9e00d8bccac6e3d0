/*
 * Plays a controller's layered state machines on a game object. Initialize turns the controller
 * into index-based tables, and each Evaluate moves the layers' state times on, takes transitions,
 * poses the rig, animates the object and derives root motion. Parameter calls and evaluation meet
 * in params_, while version counters tell whether cached paces and failed conditions still hold,
 * so that a steady frame can skip the transition search. Evaluate and the parameter calls by name
 * go through EnsureInitialized first, because the tables must exist before they are read. Events
 * are only queued while times advance and go out at the very end, since a receiver may destroy the
 * animator.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string_view>

#include "engine/anim/HumanoidRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {
constexpr double kCursorEpsilon = 1e-6;  // so an event at a state's start time fires on entry
// The cap counts per event of a looping state, so several events in one state can each reach it in
// the same frame.
constexpr int kMaxFiresPerFrame = 4;     // a huge frame does not flood the receivers

// The first child's flag stands for the whole blend, so children should agree on looping. A state
// without motion counts as looping, which decides how its exit times and events are read.
bool StateLoops(const AnimatorState& s) {
    if (s.clip) return s.clip->loop;
    if (!s.blend.empty()) return s.blend.front().clip->loop;
    return true;
}

// Neighbouring children of a 1D blend (sorted by threshold) and the weight of the upper one.
template <typename Children>
inline void BlendPair(const Children& c, float value, std::size_t& lo, std::size_t& hi, float& w) {
    // The children must not be empty. Equal lo and hi tell the caller that one child plays alone;
    // that is also the result for a NaN value, which passes none of the tests below.
    lo = hi = 0;
    w = 0;
    if (c.size() == 1 || value <= c.front().threshold) return;
    if (value >= c.back().threshold) {
        lo = hi = c.size() - 1;
        return;
    }
    for (std::size_t i = 0; i + 1 < c.size(); ++i) {
        if (value <= c[i + 1].threshold) {
            lo = i;
            hi = i + 1;
            const float span = c[hi].threshold - c[lo].threshold;
            // The earlier tests left the value above c[lo], so w is above 0 and reaches 1 at the
            // upper threshold. With thresholds 0, 2 and 6, a value of 3 gives lo 1, hi 2 and w
            // 0.25.
            w = span > 0 ? (value - c[lo].threshold) / span : 1.0f;
            return;
        }
    }
}
}  // namespace

// ---------------------------------------------------------------- set-up

void Animator::Rebind() {
    // Forgetting which controller the tables were compiled for makes the next call compile again,
    // even for the same controller. Parameters then return to their defaults and layers to their
    // starting states.
    compiledFor_ = nullptr;
    EnsureInitialized();
}

// Needs a controller, as it is dereferenced at once. The compiled states keep pointers to the
// controller's own states, so changing its lists of layers or states afterwards can leave those
// pointers dangling until the next compile. Parameters come first because compiling the
// transitions marks entries of params_.
void Animator::Initialize() {
    held_ = controller;
    compiledFor_ = controller.get();
    const AnimatorController& c = *controller;
    params_.clear();
    paramIds_.clear();
    // The size is a power of two, so a mask can replace the modulo, and at least twice the
    // parameter count, so a probe always meets an empty slot and ends. Five parameters give
    // bit_ceil(10) = 16 slots; none give 4.
    idSlots_.assign(std::max<std::size_t>(4, std::bit_ceil(2 * c.parameters.size())), 0);
    for (const auto& p : c.parameters) {
        Value v;
        v.type = p.type;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        v.b = p.defaultBool;
        params_.push_back(v);
        const int id = StringToHash(p.name);
        const int same = FindParameterId(id);
        if (same >= 0) {
            Log::Error(Log::Cat("Animator controller '", c.name, "': parameters '",
                                c.parameters[static_cast<std::size_t>(same)].name, "' and '", p.name,
                                "' have the same id; by id only the first is found"));
        } else {
            // Linear probing from the low bits of the id. The unsigned cast keeps a negative id
            // from giving a negative slot.
            std::size_t slot = static_cast<std::uint32_t>(id) & (idSlots_.size() - 1);
            while (idSlots_[slot] != 0) slot = (slot + 1) & (idSlots_.size() - 1);
            // Slots hold the parameter's index plus one, so that 0 can mean empty. The size is
            // read before this id is appended and is therefore this parameter's index.
            idSlots_[slot] = static_cast<std::uint16_t>(paramIds_.size() + 1);
        }
        // Appended for a clashing id too, because params_, paramIds_ and the controller's
        // parameters must share the same indices.
        paramIds_.push_back(id);
    }
    hasPose_ = false;
    animatesObject_ = false;
    objectSettled_ = false;
    layers_.clear();
    for (std::size_t li = 0; li < c.layers.size(); ++li) {
        const AnimatorLayer& layer = c.layers[li];
        LayerRun run;
        // The base layer starts at full weight whatever its default says.
        run.weight = li == 0 ? 1.0f : layer.defaultWeight;
        // With no name given, the first state starts. A layer without states gets -1, which
        // AdvanceLayers skips, while an unknown name is logged and falls back to the first state.
        int start = layer.defaultState.empty() ? (layer.states.empty() ? -1 : 0) : layer.FindState(layer.defaultState);
        if (start < 0 && !layer.states.empty()) {
            Log::Error(
                Log::Cat("Animator layer '", layer.name, "': default state '", layer.defaultState, "' does not exist"));
            start = 0;
        }
        run.current = Entered(start, 0.0);
        for (const AnimatorState& s : layer.states) {
            // Only a state's own clip counts here, since AnimateObject does not look at blend
            // children.
            if (s.clip && s.clip->animate) run.animatesObject = animatesObject_ = true;
            if (s.clip && s.clip->pose) hasPose_ = true;
            for (const BlendChild& child : s.blend)
                if (child.clip->pose) hasPose_ = true;
            CompiledState in;
            in.state = &s;
            in.loops = StateLoops(s);
            in.hasEvents = !s.events.empty();
            // A parameter that is not found leaves a negative index, which QuietFloat reads as 0,
            // so the blend then plays as if its value were 0.
            in.blend = c.FindParameter(s.blendParameter);
            in.hasSpeed = !s.speedParameter.empty();
            in.speed = in.hasSpeed ? c.FindParameter(s.speedParameter) : -1;
            // A single clip without a speed parameter has a pace that no parameter can change.
            in.fixedPace = s.clip && !in.hasSpeed;
            // Children are stored as cycles per second because blending works on rates: a 1.25 s
            // clip becomes 0.8. The lower bound on the length prevents a division by zero.
            for (const BlendChild& child : s.blend)
                in.children.push_back(
                    {child.threshold, 1.0f / std::max(1e-3f, child.clip->length), child.clip->rootSpeed});
            run.states.push_back(in);
        }

        // A transition with an unknown state, an unknown parameter or an unfitting condition is
        // dropped whole. Keeping it without the bad condition would let it fire more easily than
        // written. A `from` of -1 stands for any state.
        auto compile = [&](const AnimatorTransition& t, bool anyState) {
            Transition ct;
            ct.from = anyState ? -1 : layer.FindState(t.from);
            ct.to = layer.FindState(t.to);
            if ((!anyState && ct.from < 0) || ct.to < 0) {
                Log::Error(Log::Cat("Animator layer '", layer.name, "': transition '", t.from, "' -> '", t.to,
                                    "' names a state that does not exist"));
                return;
            }
            for (const auto& cond : t.conditions) {
                int pi = c.FindParameter(cond.parameter);
                if (pi < 0) {
                    Log::Error(Log::Cat("Animator layer '", layer.name, "': transition '", t.from, "' -> '", t.to,
                                        "' tests unknown parameter '", cond.parameter, "'"));
                    return;
                }
                const auto type = c.parameters[static_cast<std::size_t>(pi)].type;
                const bool boolish = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
                // If and IfNot need a bool or trigger, Greater and Less a float or int, and Equals
                // and NotEqual an int only.
                const bool fits = (cond.mode == ConditionMode::If || cond.mode == ConditionMode::IfNot) ? boolish
                                  : (cond.mode == ConditionMode::Greater || cond.mode == ConditionMode::Less)
                                      ? !boolish
                                      : type == AnimatorParameterType::Int;
                if (!fits) {
                    Log::Error(Log::Cat("Animator layer '", layer.name, "': transition '", t.from, "' -> '", t.to,
                                        "' tests parameter '", cond.parameter, "' with a condition of the wrong type"));
                    return;
                }
                ct.conditions.push_back({cond.mode, pi, cond.threshold});
                // Marks a parameter whose value can decide a transition, as opposed to one that
                // only steers a blend or a speed.
                params_[static_cast<std::size_t>(pi)].tested = true;
            }
            ct.hasExitTime = t.hasExitTime;
            ct.exitTime = t.exitTime;
            ct.duration = t.duration;
            ct.offset = t.offset;
            ct.toSelf = t.canTransitionToSelf;
            run.transitions.push_back(std::move(ct));
        };
        // Transitions from any state are compiled first, so they get the lower indices and are
        // tried before a state's own.
        for (const auto& t : layer.transitions)
            if (t.from.empty()) compile(t, true);
        for (const auto& t : layer.transitions)
            if (!t.from.empty()) compile(t, false);
        // Lists for each state the transitions that can leave it, in order of priority. One from
        // any state back to the same state is listed only if it allows that; one written
        // explicitly from a state to itself is always kept.
        for (std::size_t si = 0; si < run.states.size(); ++si) {
            const int state = static_cast<int>(si);
            for (std::size_t ti = 0; ti < run.transitions.size(); ++ti) {
                const Transition& t = run.transitions[ti];
                const bool leaves = t.from >= 0 ? t.from == state : (t.to != state || t.toSelf);
                if (!leaves) continue;
                run.states[si].exits.push_back(static_cast<int>(ti));
                // Time alone can open such an exit, so AdvanceLayers must keep trying this state's
                // transitions even when no parameter changes.
                if (t.hasExitTime) run.states[si].timedExit = true;
            }
        }
        layers_.push_back(std::move(run));
    }
    if (!hasPose_) pose_.Reset();  // and so it stays
    ++layout_;
    ++paramsVersion_;
    // steady_ is not cleared here. This change makes Evaluate's comparison with steadyVersion_
    // fail, so the next frame takes the full path and renews the `playing` pointers before they
    // are used.
    ++testedVersion_;
    // Warnings already given may appear again, as they may mean something else under the new
    // tables.
    reported_.clear();
}

// Does the binding only when the avatar differs from the one last handled. A null avatar binds
// nothing, so the rig keeps the binding it has.
void Animator::SyncAvatar() {
    if (avatarSynced_ && avatar == boundAvatar_) return;
    if (avatar)
        if (auto* rig = Rig()) rig->Bind(*avatar);
    boundAvatar_ = avatar;
    avatarSynced_ = true;
}

// ---------------------------------------------------------------- parameters

const Animator::Value* Animator::Param(const std::string* name, int id, AnimatorParameterType want,
                                       const char* op) const {
    // Built only when something is wrong: the parameter as the caller gave it.
    auto given = [&] { return name ? Log::Cat("'", *name, "'") : Log::Cat("id ", id); };
    // Logs once per operation and parameter, since these calls are often made every frame. The key
    // leaves out the reason, so a second kind of failure of the same call stays silent until the
    // next compile clears reported_.
    auto report = [&](const std::string& why) {
        const std::string key = Log::Cat(op, ":", given());
        if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
        reported_.push_back(key);
        Log::Warning(Log::Cat("Animator on '", gameObject() ? gameObject()->name : std::string("?"), "': ", why));
    };
    if (!EnsureInitialized()) {
        report(Log::Cat(op, "(", given(), ") without a controller"));
        return nullptr;
    }
    // Names are looked up in the controller and ids in the table built by Initialize; both give an
    // index into params_.
    const int i = name ? compiledFor_->FindParameter(*name) : FindParameterId(id);
    if (i < 0) {
        report(Log::Cat("parameter ", given(), " does not exist"));
        return nullptr;
    }
    const Value& v = params_[static_cast<std::size_t>(i)];
    // Types must match exactly, except that GetBool may also read a trigger. That exception
    // depends on the text of `op`, so callers must pass it spelled just so.
    const bool ok = v.type == want || (want == AnimatorParameterType::Bool &&
                                       v.type == AnimatorParameterType::Trigger && std::string_view(op) == "GetBool");
    if (!ok) {
        report(Log::Cat(op, "(", given(), ") on a parameter of another type"));
        return nullptr;
    }
    return &v;
}

// The cast is sound because this overload runs on a non-const animator, whose values are not const
// either.
Animator::Value* Animator::Param(const std::string* name, int id, AnimatorParameterType want, const char* op) {
    return const_cast<Value*>(static_cast<const Animator*>(this)->Param(name, id, want, op));
}

// The factor is kept beside the two times it comes from, and the three must change together. A
// dampTime of 0.1 with a deltaTime of 1/60 gives 1 - exp(-0.167), about 0.154.
void Animator::SetDampTimes(float dampTime, float deltaTime) {
    dampTime_ = dampTime;
    dampDelta_ = deltaTime;
    dampFactor_ = 1.0f - std::exp(-deltaTime / dampTime);
}

// The calls by name leave all checks to Param. After a failed one a setter changes nothing, and a
// getter returns false or zero.
void Animator::SetBool(const std::string& n, bool value) {
    if (Value* v = Param(&n, 0, AnimatorParameterType::Bool, "SetBool")) Write(*v, v->b, value);
}
bool Animator::GetBool(const std::string& n) const {
    const Value* v = Param(&n, 0, AnimatorParameterType::Bool, "GetBool");
    return v && v->b;
}
void Animator::SetFloat(const std::string& n, float value) {
    if (Value* v = Param(&n, 0, AnimatorParameterType::Float, "SetFloat")) Write(*v, v->f, value);
}
void Animator::SetFloat(const std::string& n, float value, float dampTime, float deltaTime) {
    if (Value* v = Param(&n, 0, AnimatorParameterType::Float, "SetFloat")) DampFloat(*v, value, dampTime, deltaTime);
}
float Animator::GetFloat(const std::string& n) const {
    const Value* v = Param(&n, 0, AnimatorParameterType::Float, "GetFloat");
    return v ? v->f : 0.0f;
}
void Animator::SetInteger(const std::string& n, int value) {
    if (Value* v = Param(&n, 0, AnimatorParameterType::Int, "SetInteger")) Write(*v, v->i, value);
}
int Animator::GetInteger(const std::string& n) const {
    const Value* v = Param(&n, 0, AnimatorParameterType::Int, "GetInteger");
    return v ? v->i : 0;
}
// A trigger is a bool that stays set until a transition testing it starts or ResetTrigger clears
// it, so it can be set long before it is used.
void Animator::SetTrigger(const std::string& n) {
    if (Value* v = Param(&n, 0, AnimatorParameterType::Trigger, "SetTrigger")) Write(*v, v->b, true);
}
void Animator::ResetTrigger(const std::string& n) {
    if (Value* v = Param(&n, 0, AnimatorParameterType::Trigger, "ResetTrigger")) Write(*v, v->b, false);
}
// Asks the controller directly and not through Param, so a missing parameter gives no warning.
bool Animator::HasParameter(const std::string& n) const {
    return EnsureInitialized() && compiledFor_->FindParameter(n) >= 0;
}

// The ids are those StringToHash gives for the parameter's name, as stored by Initialize. Failures
// end as they do for the calls by name.
void Animator::SetBool(int id, bool value) {
    if (Value* v = ParamById(id, AnimatorParameterType::Bool, "SetBool")) Write(*v, v->b, value);
}
bool Animator::GetBool(int id) const {
    const Value* v = ParamById(id, AnimatorParameterType::Bool, "GetBool");
    return v && v->b;
}
void Animator::SetFloat(int id, float value) {
    if (Value* v = ParamById(id, AnimatorParameterType::Float, "SetFloat")) Write(*v, v->f, value);
}
float Animator::GetFloat(int id) const {
    const Value* v = ParamById(id, AnimatorParameterType::Float, "GetFloat");
    return v ? v->f : 0.0f;
}
void Animator::SetInteger(int id, int value) {
    if (Value* v = ParamById(id, AnimatorParameterType::Int, "SetInteger")) Write(*v, v->i, value);
}
int Animator::GetInteger(int id) const {
    const Value* v = ParamById(id, AnimatorParameterType::Int, "GetInteger");
    return v ? v->i : 0;
}
void Animator::SetTrigger(int id) {
    if (Value* v = ParamById(id, AnimatorParameterType::Trigger, "SetTrigger")) Write(*v, v->b, true);
}
void Animator::ResetTrigger(int id) {
    if (Value* v = ParamById(id, AnimatorParameterType::Trigger, "ResetTrigger")) Write(*v, v->b, false);
}

// ---------------------------------------------------------------- states and layers

const AnimatorState* Animator::State(int layer, int state) const {
    if (!compiledFor_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return nullptr;
    const auto& states = layers_[static_cast<std::size_t>(layer)].states;
    if (state < 0 || state >= static_cast<int>(states.size())) return nullptr;
    return states[static_cast<std::size_t>(state)].state;
}

// A negative layer means the first layer that has the state; otherwise only the given layer is
// searched. Each failure is logged, without the once-only rule of Param.
int Animator::ResolveLayer(const std::string& stateName, int layer, const char* op) const {
    if (!EnsureInitialized()) {
        Log::Warning(
            Log::Cat("Animator on '", gameObject()->name, "': ", op, "('", stateName, "') without a controller"));
        return -1;
    }
    const auto& layers = compiledFor_->layers;
    if (layer >= 0) {
        if (layer < static_cast<int>(layers.size()) &&
            layers[static_cast<std::size_t>(layer)].FindState(stateName) >= 0)
            return layer;
    } else {
        for (std::size_t i = 0; i < layers.size(); ++i)
            if (layers[i].FindState(stateName) >= 0) return static_cast<int>(i);
    }
    Log::Warning(Log::Cat("Animator on '", gameObject()->name, "': ", op, " could not find state '", stateName,
                          "' in layer ", layer));
    return -1;
}

// Switches at once, dropping a running fade, and neither tests conditions nor consumes triggers.
// Events at exactly normalizedTime still fire, because Entered sets the cursor just before it.
void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    const int L = ResolveLayer(stateName, layer, "Play");
    if (L < 0) return;
    LayerRun& lr = layers_[static_cast<std::size_t>(L)];
    const int s = compiledFor_->layers[static_cast<std::size_t>(L)].FindState(stateName);
    lr.current = Entered(s, normalizedTime);
    lr.next = {};
    lr.inTransition = false;
    // `playing` still points at the state that was left, and a steady frame would take the new
    // state's pace from it.
    steady_ = false;
}

// A length of zero or less becomes a plain Play, so a fade started here always has a positive
// duration.
void Animator::CrossFade(const std::string& stateName, float seconds, int layer, float normalizedTime) {
    if (seconds <= 0) {
        Play(stateName, layer, normalizedTime);
        return;
    }
    const int L = ResolveLayer(stateName, layer, "CrossFade");
    if (L < 0) return;
    LayerRun& lr = layers_[static_cast<std::size_t>(L)];
    // A layer holds only two states, so an interrupted fade goes on from its target. Fading from A
    // to B and then, at 40 percent, to C blends from B alone, and A drops out at once.
    if (lr.inTransition) lr.current = lr.next;
    const int s = compiledFor_->layers[static_cast<std::size_t>(L)].FindState(stateName);
    lr.next = Entered(s, normalizedTime);
    lr.inTransition = true;
    lr.elapsed = 0;
    lr.duration = seconds;
    steady_ = false;
}

bool Animator::HasState(int layer, const std::string& stateName) const {
    if (!EnsureInitialized() || layer < 0 || layer >= static_cast<int>(compiledFor_->layers.size())) return false;
    return compiledFor_->layers[static_cast<std::size_t>(layer)].FindState(stateName) >= 0;
}

// During a fade this is still the state being left. The normalised time counts whole loops, so
// 2.25 is a quarter into the third cycle, and the length leaves out the state's speed. A missing
// layer gives a default info.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!EnsureInitialized() || layer < 0 || layer >= static_cast<int>(layers_.size())) return info;
    const Run& r = layers_[static_cast<std::size_t>(layer)].current;
    if (const AnimatorState* s = State(layer, r.state)) {
        info.name = s->name;
        info.tag = s->tag;
        info.normalizedTime = static_cast<float>(r.time);
        info.loop = StateLoops(*s);
        info.length = StateLength(Compiled(layer, r.state));
    }
    return info;
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!EnsureInitialized() || layer < 0 || layer >= static_cast<int>(layers_.size())) return info;
    const LayerRun& lr = layers_[static_cast<std::size_t>(layer)];
    // Outside a fade there is no next state, and the caller gets a default info.
    if (!lr.inTransition) return info;
    if (const AnimatorState* s = State(layer, lr.next.state)) {
        info.name = s->name;
        info.tag = s->tag;
        info.normalizedTime = static_cast<float>(lr.next.time);
        info.loop = StateLoops(*s);
        info.length = StateLength(Compiled(layer, lr.next.state));
    }
    return info;
}

bool Animator::IsInTransition(int layer) const {
    return EnsureInitialized() && layer >= 0 && layer < static_cast<int>(layers_.size()) &&
           layers_[static_cast<std::size_t>(layer)].inTransition;
}

int Animator::layerCount() const { return EnsureInitialized() ? static_cast<int>(layers_.size()) : 0; }

// For the base layer the weight is stored and reported, but playing, posing and object animation
// ignore it.
void Animator::SetLayerWeight(int layer, float weight) {
    if (!EnsureInitialized() || layer < 0 || layer >= static_cast<int>(layers_.size())) {
        Log::Warning(Log::Cat("Animator on '", gameObject()->name, "': SetLayerWeight on missing layer ", layer));
        return;
    }
    layers_[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
    // A new weight can switch a layer's object animation on or off, so AnimateObject must run
    // again even if the frame is otherwise steady.
    objectSettled_ = false;
}

float Animator::GetLayerWeight(int layer) const {
    if (!EnsureInitialized() || layer < 0 || layer >= static_cast<int>(layers_.size())) return 0.0f;
    return layers_[static_cast<std::size_t>(layer)].weight;
}

int Animator::GetLayerIndex(const std::string& layerName) const {
    return EnsureInitialized() ? compiledFor_->FindLayer(layerName) : -1;
}

// ---------------------------------------------------------------- evaluation

const Animator::CompiledState& Animator::Compiled(int layer, int state) const {
    return layers_[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
}

// Blends rates, not lengths, to agree with MeasurePace: children of 1 s and 0.5 s at equal weight
// run at 1.5 cycles per second, a length of about 0.67 s and not 0.75.
inline float Animator::StateLength(const CompiledState& in) const {
    const AnimatorState& s = *in.state;
    if (s.clip) return s.clip->length;
    if (s.blend.empty()) return 1.0f;  // an empty state counts as one second long
    std::size_t lo, hi;
    float w;
    BlendPair(s.blend, QuietFloat(in.blend), lo, hi, w);
    const float a = 1.0f / std::max(1e-3f, s.blend[lo].clip->length);
    const float b = 1.0f / std::max(1e-3f, s.blend[hi].clip->length);
    return 1.0f / (a + (b - a) * w);
}

Animator::Run Animator::Entered(int state, double normalizedTime) {
    Run r;
    r.state = state;
    r.time = normalizedTime;
    // The event tests need the cursor strictly below the event's time. Entering at 0 puts it at
    // -0.000001, so an event at 0 fires in the first step.
    r.eventCursor = normalizedTime - kCursorEpsilon;
    return r;
}

void Animator::MeasurePace(const CompiledState& in, Run& r) const {
    const AnimatorState& s = *in.state;
    // Playback runs in double, the root in float, each as the state's speed times its parameter
    // (a speed parameter named but missing stops the root, not the playback).
    double rateMult = s.speed;
    if (in.speed >= 0) rateMult *= params_[static_cast<std::size_t>(in.speed)].f;
    // Negative speeds are held at zero, so a state can stand still but not play backwards.
    rateMult = std::max(0.0, rateMult);
    float rootMult = s.speed;
    if (in.hasSpeed) rootMult *= QuietFloat(in.speed);
    rootMult = std::max(0.0f, rootMult);
    float length = 1.0f;  // an empty state counts as one second long, and its root stands
    float root = 0;
    if (s.clip) {
        length = s.clip->length;
        root = rootMult * s.clip->rootSpeed;
    } else if (!in.children.empty()) {
        std::size_t lo, hi;
        float w;
        BlendPair(in.children, QuietFloat(in.blend), lo, hi, w);
        const ChildPace& a = in.children[lo];
        const ChildPace& b = in.children[hi];
        length = 1.0f / (a.cycles + (b.cycles - a.cycles) * w);
        root = rootMult * (a.rootSpeed + (b.rootSpeed - a.rootSpeed) * w);
    }
    // In cycles per second, as Run::time counts cycles: a 2 s clip at speed 1.5 advances 0.75 each
    // second.
    r.rate = rateMult / length;
    r.root = root;
    // Records the state and parameter version the pace was measured for, so a later reader can
    // tell when it is out of date.
    r.paceState = r.state;
    r.paceVersion = paramsVersion_;
}

// Reads a number without the warnings of Param, since evaluation does this constantly. A missing
// parameter counts as 0, and ints are converted.
float Animator::QuietFloat(int pi) const {
    if (pi < 0) return 0;
    const Value& v = params_[static_cast<std::size_t>(pi)];
    return v.type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
}

// All conditions must hold. An empty list does too, so a transition without conditions waits only
// for its exit time, if it has one.
inline bool Animator::ConditionsHold(const Transition& t) const {
    for (const Condition& c : t.conditions) {
        const Value& v = params_[static_cast<std::size_t>(c.parameter)];
        const auto x = [&v] { return v.type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f; };
        switch (c.mode) {
            case ConditionMode::If:
                if (!v.b) return false;
                break;
            case ConditionMode::IfNot:
                if (v.b) return false;
                break;
            case ConditionMode::Greater:
                // Written as a negated comparison so that a NaN value fails the condition; the
                // same goes for Less.
                if (!(x() > c.threshold)) return false;
                break;
            case ConditionMode::Less:
                if (!(x() < c.threshold)) return false;
                break;
            case ConditionMode::Equals:
                // The threshold loses its fraction before the comparison, so 2.9 tests for 2.
                if (v.i != static_cast<int>(c.threshold)) return false;
                break;
            case ConditionMode::NotEqual:
                if (v.i == static_cast<int>(c.threshold)) return false;
                break;
        }
    }
    return true;
}

bool Animator::ExitTimeReached(const Transition& t, const Run& r, double before, bool loops) const {
    // From 1 upwards the exit time counts total cycles and stays reached. Below 1 in a loop only
    // the crossing counts: with 0.75, a step from 1.70 to 1.80 takes floor(0.95) = 0 to
    // floor(1.05) = 1 and passes, while 1.80 to 1.90 does not. Conditions that fail at the
    // crossing therefore wait for the next cycle.
    const double e = t.exitTime;
    if (e >= 1.0 || !loops) return r.time >= e;
    // Looping with an exit time inside the cycle: reached once per loop, at the crossing.
    return std::floor(r.time - e) > std::floor(before - e) && r.time >= e;
}

// QueueEvents needs the span from the old cursor to the new time, so the cursor moves last. It
// moves even when events are muted, or a layer regaining weight would fire everything it had
// passed in silence.
inline void Animator::Advance(const CompiledState* in, Run& r, float dt, bool fireEvents) {
    if (!in) return;
    UpdatePace(*in, r);
    r.time += r.rate * dt;
    if (fireEvents && in->hasEvents) QueueEvents(*in, r);
    r.eventCursor = r.time;
}

void Animator::QueueEvents(const CompiledState& in, const Run& r) {
    const bool loops = in.loops;
    for (const AnimationEvent& e : in.state->events) {
        int fires = 0;
        if (loops) {
            // kmin and kmax are the first and last cycles in which the event was passed. With the
            // event at 0.25, going from 0.9 to 2.3 gives 1 and 2, so it fires twice, for 1.25 and
            // 2.25. The lower bound of 0 stops an event at time 1 from firing on entry at 0.
            const double kmin = std::max(0.0, std::floor(r.eventCursor - e.time) + 1.0);
            const double kmax = std::floor(r.time - e.time);
            if (kmax >= kmin) fires = static_cast<int>(std::min<double>(kmax - kmin + 1.0, kMaxFiresPerFrame));
        } else if (r.eventCursor < e.time && e.time <= r.time) {
            fires = 1;
        }
        for (int i = 0; i < fires; ++i) pendingEvents_.push_back(e);
    }
}

void Animator::StartTransition(int layer, const Transition& t) {
    // Consumes only the triggers this transition tests; others stay set for later transitions.
    // Layers evaluated after this one in the same frame already see them cleared.
    for (const Condition& c : t.conditions) {
        Value& v = params_[static_cast<std::size_t>(c.parameter)];
        if (v.type == AnimatorParameterType::Trigger) Write(v, v.b, false);
    }
    LayerRun& lr = layers_[static_cast<std::size_t>(layer)];
    const Run to = Entered(t.to, t.offset);
    // AdvanceLayers starts transitions only outside a fade, so `next` holds nothing that would
    // need clearing here.
    if (t.duration <= 0) {
        lr.current = to;
        lr.inTransition = false;
        return;
    }
    lr.next = to;
    lr.inTransition = true;
    lr.elapsed = 0;
    lr.duration = t.duration;
}

// Returns how much the state covers: 0 with the bind pose if it has no motion, otherwise 1.
// PoseRig uses this to fade a layer in and out. sampleC_ is scratch space for the second blend
// child, so `out` must be another pose.
float Animator::SamplePose(const CompiledState* in, const Run& r, HumanPose& out) {
    const AnimatorState* s = in ? in->state : nullptr;
    if (!s || !s->hasMotion()) {
        out.Reset();
        return 0;
    }
    const float t = static_cast<float>(r.time);
    if (s->clip) {
        s->clip->Sample(t, out);
        return 1;
    }
    std::size_t lo, hi;
    float w;
    BlendPair(s->blend, QuietFloat(in->blend), lo, hi, w);
    // Both children are sampled at the same normalised time, which keeps their cycles in step even
    // if their lengths differ.
    s->blend[lo].clip->Sample(t, out);
    if (lo != hi) {
        s->blend[hi].clip->Sample(t, sampleC_);
        BlendPoseInPlace(out, sampleC_, w);
    }
    return 1;
}

HumanoidRig* Animator::Rig() {
    // Components keep their order and new ones go last, so an unchanged count and last
    // component mean none was added; a removed rig shows as a dead reference.
    if (HumanoidRig* rig = rig_.Get()) return rig;
    const auto& all = gameObject()->components();
    if (all.size() == rigCheckedCount_ && Ref<Component>(all.empty() ? nullptr : all.back().get()) == rigCheckedLast_)
        return nullptr;
    return FindRig();
}

// Remembers the component list even when no rig was found, so that Rig can skip the search until
// the list changes.
HumanoidRig* Animator::FindRig() {
    const auto& all = gameObject()->components();
    rig_ = GetComponent<HumanoidRig>();
    rigCheckedCount_ = all.size();
    rigCheckedLast_ = all.empty() ? nullptr : all.back().get();
    return rig_.Get();
}

void Animator::AnimateObject() {
    // Object animation does not blend: during a transition the state that weighs more plays.
    // A clip whose values depend on its phase alone is not applied again at the phase it last
    // set, unless another layer has set something since (which may have overwritten it).
    bool settled = true;
    for (std::size_t li = 0; li < layers_.size(); ++li) {
        LayerRun& lr = layers_[li];
        if (!lr.animatesObject) continue;
        if (li > 0 && lr.weight <= 0) {
            // Forgetting the clip makes the layer set the object again once it regains weight,
            // even at an unchanged phase.
            lr.appliedClip = nullptr;
            continue;
        }
        // The switch comes at half the fade: with a duration of 0.4 s, the next state drives the
        // object from 0.2 s on.
        const bool second = lr.inTransition && lr.duration > 0 && lr.elapsed / lr.duration >= 0.5f;
        const Run& r = second ? lr.next : lr.current;
        const CompiledState* in = Slot(lr, r.state);
        const AnimationClip* clip = in ? in->state->clip.get() : nullptr;
        if (!clip || !clip->animate) {
            lr.appliedClip = nullptr;
            continue;
        }
        const float t = static_cast<float>(r.time);
        const float phase = clip->Phase(t);
        if (clip->animateDependsOnPhaseOnly && lr.appliedClip == clip && lr.appliedPhase == phase &&
            lr.appliedAt == objectWrites_) {
            if (clip->loop || !(t >= 1.0f)) settled = false;  // the phase may yet move on
            continue;
        }
        Apply(lr, *clip, phase);
        // Only a pass that writes nothing can settle the object. A one-shot that has just reached
        // its end needs one more pass, and a clip without the phase-only flag is applied each time
        // and never settles.
        settled = false;
    }
    objectSettled_ = settled;
}

void Animator::Apply(LayerRun& lr, const AnimationClip& clip, float phase) {
    clip.animate(phase, *gameObject());
    lr.appliedClip = &clip;
    lr.appliedPhase = phase;
    // The stamp equals objectWrites_ only while this layer wrote last. When two layers animate the
    // object, each write outdates the other's stamp, so both are applied again each pass, and in
    // layer order.
    lr.appliedAt = ++objectWrites_;
}

bool Animator::posesRig() const {
    if (cullingMode == AnimatorCullingMode::AlwaysAnimate) return true;
    // Seen: by anyone, as long as the world draws its frames into a window. (A test against the
    // cameras' view frustums can narrow this to characters in view.)
    const World* w = World::Current();
    // Without a current world nothing counts as seen, and the rig is left unposed.
    return w && w->drawsFrames();
}

void Animator::PoseRig() {
    // (Clips that pose no bones leave pose_ at the bind pose it was reset to when taken up.)
    if (hasPose_) {
        // The base layer samples straight into pose_; further layers into sampleA_ (and
        // sampleB_ for the state they fade to).
        for (std::size_t li = 0; li < layers_.size(); ++li) {
            const LayerRun& lr = layers_[li];
            if (li > 0 && lr.weight <= 0) continue;  // it would lay its pose over with weight 0
            HumanPose& p = li == 0 ? pose_ : sampleA_;
            const float ca = SamplePose(Slot(lr, lr.current.state), lr.current, p);
            // Coverage decides how strongly an upper layer is laid over. Fading from a state
            // without motion to one with motion gives 0.25 a quarter of the way through,
            // multiplied by the layer's weight below.
            float coverage = ca;
            if (lr.inTransition) {
                const float w = lr.duration > 0 ? std::clamp(lr.elapsed / lr.duration, 0.0f, 1.0f) : 1.0f;
                // At w 0 (a frame of no time) the fade shows the state being left alone.
                if (w > 0) {
                    const float cb = SamplePose(Slot(lr, lr.next.state), lr.next, sampleB_);
                    coverage = ca + (cb - ca) * w;
                    // The base layer has nothing beneath it, so it blends with the bind pose if
                    // one state has no motion. An upper layer takes the pose of the side that has
                    // motion whole, because its coverage already does the fading; blending as well
                    // would mix in the bind pose.
                    if (li == 0 || (ca > 0 && cb > 0)) BlendPoseInPlace(p, sampleB_, w);
                    else if (cb > 0) p = sampleB_;
                }
            }
            if (li > 0) OverridePose(pose_, p, compiledFor_->layers[li].mask, lr.weight * coverage);
        }
    }
    if (auto* rig = Rig()) rig->ApplyPose(pose_);
}

void Animator::LateUpdate() { Evaluate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void Animator::AdvanceLayers(float dt) {
    for (std::size_t li = 0; li < layers_.size(); ++li) {
        LayerRun& lr = layers_[li];
        if (lr.current.state < 0) continue;
        // A further layer at zero weight still advances and takes transitions, but its events stay
        // silent.
        const bool fires = li == 0 || lr.weight > 0;
        if (!lr.inTransition) {
            // ExitTimeReached needs the time before this step to find a crossing.
            const double before = lr.current.time;
            const CompiledState* cur = Slot(lr, lr.current.state);
            Advance(cur, lr.current, dt, fires);
            if (!cur) continue;
            // A state none of whose ways out waits for an exit time stays put until a parameter
            // changes: the conditions that failed would fail again.
            if (lr.quietState == lr.current.state && lr.quietVersion == testedVersion_) continue;
            const int from = lr.current.state;
            bool left = false;
            // The transitions that can leave this state, in the order they are tried.
            for (int ti : cur->exits) {
                const Transition& t = lr.transitions[static_cast<std::size_t>(ti)];
                if (!ConditionsHold(t)) continue;
                if (t.hasExitTime && !ExitTimeReached(t, lr.current, before, cur->loops)) continue;
                StartTransition(static_cast<int>(li), t);
                left = true;
                // A layer takes at most one transition per frame, and the first in order wins.
                break;
            }
            lr.quietState = left || cur->timedExit ? -1 : from;
            lr.quietVersion = testedVersion_;
        } else {
            // The state being left keeps playing but fires no more events, and no transition is
            // tried until the fade ends.
            Advance(Slot(lr, lr.current.state), lr.current, dt, false);
            Advance(Slot(lr, lr.next.state), lr.next, dt, fires);
            lr.elapsed += dt;
            if (lr.elapsed >= lr.duration) {
                // The new state keeps the time it reached during the fade and does not restart.
                // Its own exits are first tried in the next frame.
                lr.current = lr.next;
                lr.next = {};
                lr.inTransition = false;
            }
        }
    }
    bool steady = true;
    // Steady when, after all this, each layer would next time only bring its pace up to date
    // and move its time on.
    for (LayerRun& lr : layers_) {
        if (lr.current.state < 0) continue;
        const CompiledState* cur = Slot(lr, lr.current.state);
        if (lr.inTransition || !cur || cur->hasEvents ||
            (!cur->exits.empty() && (lr.quietState != lr.current.state || lr.quietVersion != testedVersion_))) {
            steady = false;
            break;
        }
        // Lets the steady path of Evaluate go without a lookup. The pointer leads into the layer's
        // compiled states and holds only until they are compiled again.
        lr.playing = cur;
    }
    steady_ = steady;
    steadyVersion_ = testedVersion_;
}

void Animator::Evaluate(float rawDt) {
    if (!EnsureInitialized()) return;
    if (!avatarSynced_ || avatar != boundAvatar_) SyncAvatar();
    // A negative speed stops the states instead of reversing them.
    const float dt = std::max(0.0f, rawDt * speed);
    const bool steady = steady_ && steadyVersion_ == testedVersion_;
    // No layer here is fading, has events in its state or has an exit that could open, so moving
    // the times on gives the same result as AdvanceLayers.
    if (steady) {
        for (LayerRun& lr : layers_) {
            Run& r = lr.current;
            if (r.state < 0) continue;
            UpdatePace(*lr.playing, r);
            r.time += r.rate * dt;
            r.eventCursor = r.time;
        }
    } else {
        AdvanceLayers(dt);
    }

    // Poses: the base layer, then each further layer over its masked bones by its weight; none
    // while culled (the rig keeps its bones as they are).
    if (posesRig()) {
        if (hasPose_) PoseRig();
        else if (HumanoidRig* rig = Rig()) rig->ApplyPose(pose_);  // the bind pose, as PoseRig would
    }
    // Steady, a settled object stays as its clips left it: each plays on at the end of its
    // cycle, where it has set what it sets.
    if (animatesObject_ && !(steady && objectSettled_)) AnimateObject();

    // Root motion of the base layer along the body's facing in the ground plane.
    velocity_ = glm::vec3(0);
    if (!layers_.empty() && layers_[0].current.state >= 0) {
        LayerRun& base = layers_[0];
        // (Steady, the base layer's pace was just brought up to date, and nothing since could
        // have changed a parameter unless a clip animated the object.)
        float root = steady && !animatesObject_ ? base.current.root : RootOf(base, base.current);
        if (base.inTransition) {
            const float w = base.duration > 0 ? std::clamp(base.elapsed / base.duration, 0.0f, 1.0f) : 1.0f;
            // Root speed fades along with the pose: from 1.4 to 0 at a quarter of the fade it is
            // 1.05.
            root += (RootOf(base, base.next) - root) * w;
        }
        if (root != 0) {  // (standing still needs no facing)
            glm::vec3 fwd = transform()->forward();
            fwd.y = 0;
            // A body facing straight up or down has no direction in the ground plane and would
            // normalise a zero vector, so it moves along +z instead.
            fwd = glm::length(fwd) > 1e-6f ? glm::normalize(fwd) : glm::vec3(0, 0, 1);
            velocity_ = fwd * root * std::max(0.0f, speed);
        }
    }
    // Uses the raw frame time because velocity_ already contains the speed, which dt would count
    // twice. Root speed 1.4 at speed 2 is a velocity of 2.8, or 0.056 over 0.02 s.
    deltaPosition_ = velocity_ * std::max(0.0f, rawDt);
    // A callback takes the place of the built-in movement even if applyRootMotion is set, and it
    // runs after velocity_ and deltaPosition_ are up to date.
    if (onAnimatorMove) {
        onAnimatorMove();
    } else if (applyRootMotion) {
        transform()->Translate(deltaPosition_);
    }

    // Kept as the last step, because `this` may no longer exist when it returns.
    if (!pendingEvents_.empty()) DispatchEvents();
}

void Animator::DispatchEvents() {
    std::vector<AnimationEvent> due;
    // Taking the list first means that events queued by a receiver go into a fresh one for a later
    // dispatch and do not disturb this loop.
    due.swap(pendingEvents_);
    // A reference that turns null if a handler destroys the animator. It is tested after each call
    // out, before any member is touched again.
    Ref<Animator> self(this);
    for (const AnimationEvent& e : due) {
        onAnimationEvent.Invoke(e);
        if (!self) return;
        // Collected anew for each event and held as references, since a handler may add or remove
        // components. A receiver destroyed or disabled by an earlier one is skipped.
        std::vector<Ref<Component>> receivers;
        for (auto* c : gameObject()->GetComponents<Component>())
            if (dynamic_cast<AnimationEventReceiver*>(c)) receivers.emplace_back(c);
        for (auto& r : receivers) {
            Component* c = r.Get();
            if (c && c->isActiveAndEnabled()) dynamic_cast<AnimationEventReceiver*>(c)->OnAnimationEvent(e);
            if (!self) return;
        }
    }
}

}  // namespace engine
