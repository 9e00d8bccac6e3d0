// Runs an AnimatorController on a character: parameters, one state (or one transition) per
// layer, blended layer poses written to the HumanoidRig on the same object, animation events,
// and the root motion of the base layer (`velocity`: the walk sets the pace). Without a rig it
// still runs states, parameters and events, and clips that animate the object itself.
//
// Guarantees:
// - Evaluation happens once per frame in LateUpdate, after every Update, routine and delayed
//   call of the frame (so parameters they set count in that frame), in game time unless
//   `useUnscaledTime` is set.
// - A trigger stays set until a transition that tests it fires (which resets it) or until
//   ResetTrigger; it never fires two transitions.
// - Any-state transitions are checked first, then those of the current state, each in the
//   order they were added; the first that holds fires. A running transition is not interrupted.
// - An event fires once per loop when the normalised time passes its time while its state is
//   the current state or the destination of a running transition; a state being left no
//   longer fires.
// - Swapping `avatar` keeps parameters, states and times; giving it a new controller starts over.
// - A controller and its clips stay as they were when an animator took them up (they are
//   shared and read-only): a state's pace is worked out once per state and parameter change.
// - Unknown parameters and states are reported on the console and the call is dropped; a
//   parameter can be named or given by its id (StringToHash of its name), with the same results.
// - Culling (cullingMode CullUpdateTransforms): while nobody sees the character, states, times,
//   transitions, events, root motion and clips that animate the object run exactly as they do
//   unculled; only the humanoid pose is not worked out and the rig's bones are left as they
//   are. The first evaluation once the character is seen again poses the rig in full.
#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/Avatar.h"
#include "engine/anim/HumanPose.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class HumanoidRig;

struct AnimatorStateInfo {
    std::string name;
    std::string tag;
    float normalizedTime = 0;  // whole loops plus the fraction of the current one
    float length = 0;          // seconds of one cycle at speed 1
    bool loop = false;
    bool IsName(const std::string& n) const { return !name.empty() && name == n; }
    bool IsTag(const std::string& t) const { return !tag.empty() && tag == t; }
};

// Components on the animator's object that implement this receive its events (in addition to
// the animator's onAnimationEvent), as an event names a receiver function.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& e) = 0;
};

enum class AnimatorCullingMode {
    AlwaysAnimate,         // poses the rig on every evaluation
    CullUpdateTransforms,  // poses it only while the character can be seen
};

class Animator : public Component {
public:
    ControllerPtr controller;
    AvatarPtr avatar;  // null: the rig's own skeleton
    float speed = 1;
    bool useUnscaledTime = false;
    bool applyRootMotion = false;          // move this object by the root motion when nobody else does
    std::function<void()> onAnimatorMove;  // set: called with the root motion instead of applying it
    Event<const AnimationEvent&> onAnimationEvent;
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;

    // The id of a parameter name, for the calls below that take one instead of the name (no
    // string is compared per call). The same name gives the same id in every controller.
    static constexpr int StringToHash(std::string_view name) {
        std::uint32_t h = 2166136261u;  // 32-bit FNV-1a
        for (char ch : name) {
            h ^= static_cast<unsigned char>(ch);
            h *= 16777619u;
        }
        return static_cast<int>(h);
    }

    // Parameters.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    // Approaches `value` smoothly: about 63% of the way per dampTime seconds.
    void SetFloat(const std::string& name, float value, float dampTime, float deltaTime);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool HasParameter(const std::string& name) const;
    // The same by id.
    void SetBool(int id, bool value);
    bool GetBool(int id) const;
    void SetFloat(int id, float value);
    void SetFloat(int id, float value, float dampTime, float deltaTime) {
        if (Value* v = ParamById(id, AnimatorParameterType::Float, "SetFloat"))
            DampFloat(*v, value, dampTime, deltaTime);
    }
    float GetFloat(int id) const;
    void SetInteger(int id, int value);
    int GetInteger(int id) const;
    void SetTrigger(int id);
    void ResetTrigger(int id);
    bool HasParameter(int id) const { return EnsureInitialized() && FindParameterId(id) >= 0; }

    // States. layer -1: the first layer that has the state.
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0);
    void CrossFade(const std::string& stateName, float seconds, int layer = -1, float normalizedTime = 0);
    bool HasState(int layer, const std::string& stateName) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;  // empty name unless in transition
    bool IsInTransition(int layer) const;

    // Layers.
    int layerCount() const;
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;
    int GetLayerIndex(const std::string& layerName) const;

    // Root motion of the last evaluation, in world space.
    glm::vec3 velocity() const { return velocity_; }
    glm::vec3 deltaPosition() const { return deltaPosition_; }
    // The pose of the last evaluation that posed the rig (while culled it stays as it was).
    const HumanPose& pose() const { return pose_; }
    bool isInitialized() const { return compiledFor_ != nullptr; }
    // Counts the changes of parameter values (a controller taken up counts too): while it stays
    // the same, no parameter has changed.
    std::uint64_t parametersVersion() const {
        EnsureInitialized();
        return paramsVersion_;
    }
    // For callers that write the same parameters every frame: the index of the parameter with
    // this id if it has this type (else -1), valid while parametersLayout() stays the same (it
    // changes whenever a controller is taken up), and writes by it that do what SetFloat and
    // SetBool by id do.
    int ParameterIndex(int id, AnimatorParameterType type) const {
        if (!EnsureInitialized()) return -1;
        const int i = FindParameterId(id);
        return i >= 0 && params_[static_cast<std::size_t>(i)].type == type ? i : -1;
    }
    std::uint64_t parametersLayout() const {
        EnsureInitialized();
        return layout_;
    }
    void SetFloatAt(int index, float value, float dampTime, float deltaTime) {
        DampFloat(params_[static_cast<std::size_t>(index)], value, dampTime, deltaTime);
    }
    void SetBoolAt(int index, bool value) {
        Value& v = params_[static_cast<std::size_t>(index)];
        Write(v, v.b, value);
    }

    // Advances by dt seconds, fires due events and poses the rig unless culled (LateUpdate calls
    // it every frame; tests may call it directly).
    void Evaluate(float dt);
    // Whether an evaluation now would pose the rig: always unless culling, else while the
    // character is seen.
    bool posesRig() const;
    // Starts the controller over: default states and parameter defaults.
    void Rebind();

    void LateUpdate() override;

private:
    struct Condition {
        ConditionMode mode;
        int parameter;
        float threshold;
    };
    struct Transition {
        int from;  // -1: any state
        int to;
        std::vector<Condition> conditions;
        bool hasExitTime;
        float exitTime, duration, offset;
        bool toSelf;
    };
    struct Run {
        int state = -1;
        double time = 0;         // normalised
        double eventCursor = 0;  // events after this time have not fired yet
        // The pace of the state, which depends on the state and the parameters alone: as worked
        // out for paceState at parameter version paceVersion (paceState -1: not yet).
        int paceState = -1;
        std::uint64_t paceVersion = 0;
        double rate = 0;  // normalised time per second
        float root = 0;   // root speed along the facing, metres per second
    };
    // A child of a blend as its pace needs it: cycles per second at speed 1 (of at least a
    // millisecond's clip) and root speed.
    struct ChildPace {
        float threshold, cycles, rootSpeed;
    };
    // A state and its blend and speed parameters, found once when the controller is taken up.
    struct CompiledState {
        const AnimatorState* state = nullptr;  // in the controller, which held_ keeps alive
        int blend = -1;                        // -1: no such parameter (the blend then reads 0)
        int speed = -1;                        // -1: none, or named but missing (see hasSpeed)
        bool hasSpeed = false;                 // a speed parameter is named
        bool loops = true;
        bool hasEvents = false;
        bool fixedPace = false;           // no parameter sets its pace (a clip with no speed parameter)
        std::vector<ChildPace> children;  // a blend's, in its order
        std::vector<int> exits;           // the layer's transitions that can leave this state, in order
        bool timedExit = false;           // one of them waits for an exit time
    };
    struct LayerRun {
        Run current, next;
        bool inTransition = false;
        float elapsed = 0, duration = 0;
        float weight = 1;
        std::vector<Transition> transitions;
        std::vector<CompiledState> states;       // per state of the layer
        const CompiledState* playing = nullptr;  // current's, while the animator is steady
        bool animatesObject = false;             // some state's clip animates the object
        // What AnimateObject last set from this layer (to leave a clip that would set the same
        // again alone): the clip, its phase, and the count of object writes it made; null when
        // it must be applied next time.
        const AnimationClip* appliedClip = nullptr;
        float appliedPhase = 0;
        std::uint64_t appliedAt = 0;
        // The state whose ways out were last found closed, at version quietVersion of the
        // parameters that transitions test (-1: none), so that they are not tried again until
        // one of those changes.
        int quietState = -1;
        std::uint64_t quietVersion = 0;
    };
    struct Value {
        AnimatorParameterType type;
        float f = 0;
        int i = 0;
        bool b = false;
        bool tested = false;  // some transition's condition reads it
    };
    // Lazily takes up a newly set controller; false without one.
    bool EnsureInitialized() const {
        if (!controller) return false;
        if (controller.get() != compiledFor_) const_cast<Animator*>(this)->Initialize();
        return true;
    }
    void Initialize();
    // A parameter by name (when `name` is set) or by id, of the wanted type; null after
    // reporting why not.
    Value* Param(const std::string* name, int id, AnimatorParameterType want, const char* op);
    const Value* Param(const std::string* name, int id, AnimatorParameterType want, const char* op) const;
    // Param by id, quick when all is well.
    Value* ParamById(int id, AnimatorParameterType want, const char* op) {
        if (compiledFor_ && controller.get() == compiledFor_) {
            const int i = FindParameterId(id);
            if (i >= 0 && params_[static_cast<std::size_t>(i)].type == want)
                return &params_[static_cast<std::size_t>(i)];
        }
        return Param(nullptr, id, want, op);  // takes a new controller up, or reports
    }
    const Value* ParamById(int id, AnimatorParameterType want, const char* op) const {
        return const_cast<Animator*>(this)->ParamById(id, want, op);
    }
    // The index of the parameter with this id, or -1. Open addressing over a table at most half
    // full: the probe meets the id or an empty slot.
    int FindParameterId(int id) const {
        if (idSlots_.empty()) return -1;
        const std::size_t mask = idSlots_.size() - 1;
        for (std::size_t slot = static_cast<std::uint32_t>(id) & mask;; slot = (slot + 1) & mask) {
            const int entry = idSlots_[slot];
            if (entry == 0) return -1;
            if (paramIds_[static_cast<std::size_t>(entry - 1)] == id) return entry - 1;
        }
    }
    void DampFloat(Value& v, float value, float dampTime, float deltaTime) {
        if (dampTime <= 0 || deltaTime <= 0) {
            if (dampTime <= 0) Write(v, v.f, value);
            return;
        }
        if (v.f == value) {  // already there: the step and the snap would only set it again
            v.f = value;
            return;
        }
        const float before = v.f;
        // Callers damp with the same times frame after frame: the factor is worked out once.
        if (dampTime != dampTime_ || deltaTime != dampDelta_) SetDampTimes(dampTime, deltaTime);
        v.f += (value - v.f) * dampFactor_;
        if (std::abs(value - v.f) < 1e-3f) v.f = value;
        if (v.f != before) Changed(v);
    }
    void SetDampTimes(float dampTime, float deltaTime);  // and the factor they give
    // Every change of a parameter's value counts in paramsVersion_, and in testedVersion_ too
    // when a transition tests the parameter.
    template <typename T>
    void Write(Value& v, T& field, T value) {
        if (field != value) Changed(v);
        field = value;
    }
    void Changed(const Value& v) {
        ++paramsVersion_;
        if (v.tested) ++testedVersion_;
    }
    int ResolveLayer(const std::string& stateName, int layer, const char* op) const;
    const AnimatorState* State(int layer, int state) const;
    // The compiled state a run plays, or null for none.
    static const CompiledState* Slot(const LayerRun& lr, int state) {
        return state >= 0 && state < static_cast<int>(lr.states.size()) ? &lr.states[static_cast<std::size_t>(state)]
                                                                        : nullptr;
    }
    static Run Entered(int state, double normalizedTime);  // a run that starts at this time
    float StateLength(const CompiledState& in) const;      // seconds per cycle at speed 1
    // Brings the run's pace up to date for the state it plays (`in`).
    void UpdatePace(const CompiledState& in, Run& r) const {
        if (r.paceState != r.state || (!in.fixedPace && r.paceVersion != paramsVersion_)) MeasurePace(in, r);
    }
    void MeasurePace(const CompiledState& in, Run& r) const;
    // The root speed of a run of the layer (0 for none).
    float RootOf(const LayerRun& lr, Run& r) const {
        const CompiledState* in = Slot(lr, r.state);
        if (!in) return 0;
        UpdatePace(*in, r);
        return r.root;
    }
    bool ConditionsHold(const Transition& t) const;
    bool ExitTimeReached(const Transition& t, const Run& r, double before, bool loops) const;
    float QuietFloat(int parameter) const;  // blend and speed inputs: 0 for -1, ints as floats
    const CompiledState& Compiled(int layer, int state) const;
    void Advance(const CompiledState* in, Run& r, float dt, bool fireEvents);
    void QueueEvents(const CompiledState& in, const Run& r);  // those due between the cursor and the time
    void StartTransition(int layer, const Transition& t);
    void AdvanceLayers(float dt);  // times, transitions and events of every layer
    void DispatchEvents();         // hands the events that came due to their receivers
    // Writes the pose of a run into `out` and returns its coverage (0: the state has no motion).
    float SamplePose(const CompiledState* in, const Run& r, HumanPose& out);
    void PoseRig();      // works the layers' pose out and writes it to the rig
    HumanoidRig* Rig();  // the rig on this object, looked up again only when its components change
    HumanoidRig* FindRig();
    void SyncAvatar();
    void AnimateObject();
    void Apply(LayerRun& lr, const AnimationClip& clip, float phase);  // a layer's clip to the object

    const AnimatorController* compiledFor_ = nullptr;
    ControllerPtr held_;  // keeps the compiled controller alive
    std::vector<Value> params_;
    std::vector<int> paramIds_;                              // StringToHash of each parameter's name
    std::vector<std::uint16_t> idSlots_;                     // hash table of the ids: parameter index + 1, 0 for empty
    std::uint64_t paramsVersion_ = 0;                        // counts changes of parameter values
    std::uint64_t layout_ = 0;                               // counts the controllers taken up
    std::uint64_t testedVersion_ = 0;                        // counts those of parameters that transitions test
    float dampTime_ = -1, dampDelta_ = -1, dampFactor_ = 0;  // the last damping factor and its times
    bool hasPose_ = false;                                   // some clip of the controller poses the humanoid
    bool animatesObject_ = false;                            // some state's clip animates the object
    std::uint64_t objectWrites_ = 0;                         // clips applied to the object so far
    // The last AnimateObject applied nothing, and while no state changes, no layer weight
    // changes and time goes on, it would apply nothing again (each clip that animates the
    // object plays a one-shot held at its end, or none plays).
    bool objectSettled_ = false;
    std::vector<LayerRun> layers_;
    // Set when the last evaluation found every layer with a state playing it on its own, no
    // event in it and no way out worth trying (at version steadyVersion_ of the parameters that
    // transitions test): until one of those changes or a state is played, each frame only
    // brings the paces up to date and moves the times on.
    bool steady_ = false;
    std::uint64_t steadyVersion_ = 0;
    std::vector<AnimationEvent> pendingEvents_;
    mutable std::vector<std::string> reported_;  // names already warned about (no spam per frame)
    HumanPose pose_;
    HumanPose sampleA_, sampleB_, sampleC_;  // scratch poses of an evaluation, kept between frames
    Ref<HumanoidRig> rig_;
    std::size_t rigCheckedCount_ = 0;  // the object's component count and last component when
    Ref<Component> rigCheckedLast_;    // the rig was last looked up
    glm::vec3 velocity_{0};
    glm::vec3 deltaPosition_{0};
    AvatarPtr boundAvatar_;
    bool avatarSynced_ = false;
};

}  // namespace engine
