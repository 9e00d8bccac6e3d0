// The state machine an animator runs, described in code by scene builders: parameters (float,
// int, bool, trigger), layers (a mask and a default weight; layer 0 is the full body), named
// states with tags playing a clip or a 1D blend of clips, transitions with parameter
// conditions, exit times and blend durations, and animation events at normalised times.
//
//     auto c = std::make_shared<AnimatorController>();
//     c->AddBool("Sit");
//     auto& base = c->AddLayer("Base Layer");
//     base.AddState("Grounded").Blend("Forward", {{0, "Idle"}, {1, "Walk"}});
//     base.AddState("Sit", "Sit").Tag("Sitting");
//     base.AddTransition("Grounded", "Sit").When("Sit", true).Duration(0.3f);
//
// A description is shared, read-only, by every animator that runs it; names are resolved when
// an animator takes it up, and bad references are reported then.
#pragma once
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/HumanPose.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    ConditionMode mode = ConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

// Fired once per loop when the state's normalised time passes `time` (0..1 within a loop).
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

struct BlendChild {
    float threshold = 0;
    ClipPtr clip;
};

struct AnimatorState {
    std::string name;
    std::string tag;
    ClipPtr clip;                   // the motion, unless a blend is given
    std::string blendParameter;     // 1D blend over `blend` by this float parameter
    std::vector<BlendChild> blend;  // sorted by threshold
    float speed = 1;
    std::string speedParameter;  // optional float parameter multiplying the speed
    std::vector<AnimationEvent> events;

    AnimatorState& Tag(std::string t);
    AnimatorState& Speed(float s);
    AnimatorState& SpeedParameter(std::string p);
    AnimatorState& Motion(ClipPtr c);
    AnimatorState& Motion(const std::string& builtInClip);
    AnimatorState& Blend(std::string parameter, const std::vector<std::pair<float, std::string>>& builtInClips);
    AnimatorState& Blend(std::string parameter, std::vector<BlendChild> children);
    AnimatorState& Event(float time, std::string functionName, std::string stringParameter = "");
    AnimatorState& Event(AnimationEvent e);
    bool hasMotion() const { return clip || !blend.empty(); }
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0.25f;  // seconds of blending
    float offset = 0;        // normalised time the destination starts at
    bool canTransitionToSelf = false;

    AnimatorTransition& When(std::string parameter, bool value);  // a bool
    AnimatorTransition& WhenTrigger(std::string parameter);
    AnimatorTransition& WhenGreater(std::string parameter, float threshold);
    AnimatorTransition& WhenLess(std::string parameter, float threshold);
    AnimatorTransition& WhenEquals(std::string parameter, int value);
    AnimatorTransition& WhenNotEqual(std::string parameter, int value);
    AnimatorTransition& ExitTime(float normalizedTime);
    AnimatorTransition& Duration(float seconds);
    AnimatorTransition& Offset(float normalizedTime);
    AnimatorTransition& ToSelf(bool allowed = true);
};

struct AnimatorLayer {
    std::string name;
    AvatarMask mask;
    float defaultWeight = 1;
    std::string defaultState;  // empty: the first state added
    // Deques: references returned by the builders stay valid as more are added.
    std::deque<AnimatorState> states;
    std::deque<AnimatorTransition> transitions;

    AnimatorState& AddState(const std::string& name);
    AnimatorState& AddState(const std::string& name, const std::string& builtInClip);
    AnimatorState& AddState(const std::string& name, ClipPtr clip);
    AnimatorTransition& AddTransition(const std::string& from, const std::string& to);
    AnimatorTransition& AddAnyStateTransition(const std::string& to);
    int FindState(const std::string& name) const;  // -1 if none
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::deque<AnimatorLayer> layers;

    AnimatorParameter& AddFloat(const std::string& name, float value = 0);
    AnimatorParameter& AddInt(const std::string& name, int value = 0);
    AnimatorParameter& AddBool(const std::string& name, bool value = false);
    AnimatorParameter& AddTrigger(const std::string& name);
    AnimatorLayer& AddLayer(const std::string& name, AvatarMask mask = AvatarMask::FullBody(), float weight = 1);
    int FindParameter(const std::string& name) const;  // -1 if none
    int FindLayer(const std::string& name) const;
};

using ControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace engine
