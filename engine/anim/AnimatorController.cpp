/*
 * Builds up the description of an animation state machine through chained calls. A controller
 * hands out parameters and layers, a layer hands out states and transitions, and the setters on
 * those last two change the object in place and return it. States, layers and parameters are found
 * by linear search on their names, so the order of declaration fixes their indices. Unknown clips
 * and repeated state or parameter names are logged and negative times are clamped, so building
 * carries on after a mistake.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

AnimatorState& AnimatorState::Tag(std::string t) {
    tag = std::move(t);
    return *this;
}
AnimatorState& AnimatorState::Speed(float s) {
    speed = s;
    return *this;
}
AnimatorState& AnimatorState::SpeedParameter(std::string p) {
    speedParameter = std::move(p);
    return *this;
}
AnimatorState& AnimatorState::Motion(ClipPtr c) {
    clip = std::move(c);
    // A state has either one clip or a blend, so setting one clears the other; the last call wins.
    blend.clear();
    return *this;
}
AnimatorState& AnimatorState::Motion(const std::string& builtInClip) {
    ClipPtr c = HumanoidClips::Find(builtInClip);
    if (!c) Log::Error(Log::Cat("Animator state '", name, "': unknown clip '", builtInClip, "'"));
    // An unknown name still goes through as a null clip, which also wipes any earlier clip or
    // blend, so hasMotion() turns false.
    return Motion(c);
}
AnimatorState& AnimatorState::Blend(std::string parameter,
                                    const std::vector<std::pair<float, std::string>>& builtInClips) {
    std::vector<BlendChild> children;
    for (auto& [threshold, clipName] : builtInClips) {
        ClipPtr c = HumanoidClips::Find(clipName);
        if (!c) {
            Log::Error(Log::Cat("Animator state '", name, "': unknown clip '", clipName, "'"));
            // Only the unknown child is dropped; the blend is built from the rest.
            continue;
        }
        children.push_back({threshold, c});
    }
    return Blend(std::move(parameter), std::move(children));
}
AnimatorState& AnimatorState::Blend(std::string parameter, std::vector<BlendChild> children) {
    // If no child has a clip, the blend ends up empty and the state has no motion.
    std::erase_if(children, [](const BlendChild& c) { return !c.clip; });
    // Callers may list children in any order: thresholds 1, 0, 0.5 are stored as 0, 0.5, 1. The
    // stable sort keeps children with equal thresholds in the order given.
    std::stable_sort(children.begin(), children.end(),
                     [](const BlendChild& a, const BlendChild& b) { return a.threshold < b.threshold; });
    blendParameter = std::move(parameter);
    blend = std::move(children);
    clip = nullptr;
    return *this;
}
AnimatorState& AnimatorState::Event(float time, std::string functionName, std::string stringParameter) {
    AnimationEvent e;
    e.time = time;
    e.functionName = std::move(functionName);
    e.stringParameter = std::move(stringParameter);
    return Event(std::move(e));
}
AnimatorState& AnimatorState::Event(AnimationEvent e) {
    // Keeps the time within one loop: 1.2 becomes 1 and -0.1 becomes 0. The other overload ends
    // here too, so both are clamped.
    e.time = std::clamp(e.time, 0.0f, 1.0f);
    events.push_back(std::move(e));
    return *this;
}

AnimatorTransition& AnimatorTransition::When(std::string parameter, bool value) {
    // The wanted value is carried by the mode, so the threshold is just a filler 0.
    conditions.push_back({value ? ConditionMode::If : ConditionMode::IfNot, std::move(parameter), 0});
    return *this;
}
AnimatorTransition& AnimatorTransition::WhenTrigger(std::string parameter) {
    // Stores the same condition as When(parameter, true); only the parameter's declared type tells
    // a trigger from a bool.
    conditions.push_back({ConditionMode::If, std::move(parameter), 0});
    return *this;
}
AnimatorTransition& AnimatorTransition::WhenGreater(std::string parameter, float threshold) {
    conditions.push_back({ConditionMode::Greater, std::move(parameter), threshold});
    return *this;
}
AnimatorTransition& AnimatorTransition::WhenLess(std::string parameter, float threshold) {
    conditions.push_back({ConditionMode::Less, std::move(parameter), threshold});
    return *this;
}
AnimatorTransition& AnimatorTransition::WhenEquals(std::string parameter, int value) {
    // Thresholds are floats, which hold whole numbers exactly up to 16777216; 16777217 would be
    // stored as 16777216.
    conditions.push_back({ConditionMode::Equals, std::move(parameter), static_cast<float>(value)});
    return *this;
}
AnimatorTransition& AnimatorTransition::WhenNotEqual(std::string parameter, int value) {
    conditions.push_back({ConditionMode::NotEqual, std::move(parameter), static_cast<float>(value)});
    return *this;
}
AnimatorTransition& AnimatorTransition::ExitTime(float normalizedTime) {
    hasExitTime = true;
    // There is no upper limit, so 2.5 is kept as it is, while -1 becomes 0.
    exitTime = std::max(0.0f, normalizedTime);
    return *this;
}
AnimatorTransition& AnimatorTransition::Duration(float seconds) {
    duration = std::max(0.0f, seconds);
    return *this;
}
AnimatorTransition& AnimatorTransition::Offset(float normalizedTime) {
    offset = std::max(0.0f, normalizedTime);
    return *this;
}
AnimatorTransition& AnimatorTransition::ToSelf(bool allowed) {
    canTransitionToSelf = allowed;
    return *this;
}

AnimatorState& AnimatorLayer::AddState(const std::string& stateName) {
    // A repeated name only warns: the second state is still added, but FindState returns the first
    // match.
    if (FindState(stateName) >= 0)
        Log::Warning(Log::Cat("Animator layer '", name, "' has state '", stateName, "' twice"));
    AnimatorState& s = states.emplace_back();
    s.name = stateName;
    return s;
}
AnimatorState& AnimatorLayer::AddState(const std::string& stateName, const std::string& builtInClip) {
    return AddState(stateName).Motion(builtInClip);
}
AnimatorState& AnimatorLayer::AddState(const std::string& stateName, ClipPtr clip) {
    return AddState(stateName).Motion(std::move(clip));
}
AnimatorTransition& AnimatorLayer::AddTransition(const std::string& from, const std::string& to) {
    // Neither name is checked here, so a transition can be declared before the states it joins.
    AnimatorTransition& t = transitions.emplace_back();
    t.from = from;
    t.to = to;
    return t;
}
AnimatorTransition& AnimatorLayer::AddAnyStateTransition(const std::string& to) { return AddTransition("", to); }
int AnimatorLayer::FindState(const std::string& stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

namespace {
// The parameters sit in a vector, so the returned reference holds only until a later add makes it
// grow, unlike references to layers.
AnimatorParameter& AddParam(std::vector<AnimatorParameter>& params, const std::string& name,
                            AnimatorParameterType type) {
    for (auto& p : params)
        if (p.name == name) {
            Log::Warning(Log::Cat("Animator parameter '", name, "' declared twice; the later type wins"));
            // Reusing the entry keeps its index and the default values of the earlier type.
            p.type = type;
            return p;
        }
    AnimatorParameter& p = params.emplace_back();
    p.name = name;
    p.type = type;
    return p;
}
}  // namespace

AnimatorParameter& AnimatorController::AddFloat(const std::string& n, float value) {
    AnimatorParameter& p = AddParam(parameters, n, AnimatorParameterType::Float);
    // Written after the lookup, so declaring a parameter again also replaces its default.
    p.defaultFloat = value;
    return p;
}
AnimatorParameter& AnimatorController::AddInt(const std::string& n, int value) {
    AnimatorParameter& p = AddParam(parameters, n, AnimatorParameterType::Int);
    p.defaultInt = value;
    return p;
}
AnimatorParameter& AnimatorController::AddBool(const std::string& n, bool value) {
    AnimatorParameter& p = AddParam(parameters, n, AnimatorParameterType::Bool);
    p.defaultBool = value;
    return p;
}
AnimatorParameter& AnimatorController::AddTrigger(const std::string& n) {
    return AddParam(parameters, n, AnimatorParameterType::Trigger);
}
AnimatorLayer& AnimatorController::AddLayer(const std::string& n, AvatarMask mask, float weight) {
    // Layers keep the order of the calls, so the first one added becomes layer 0. Repeated names
    // are not reported, and FindLayer returns the earliest.
    AnimatorLayer& l = layers.emplace_back();
    l.name = n;
    l.mask = mask;
    l.defaultWeight = weight;
    return l;
}
int AnimatorController::FindParameter(const std::string& n) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return static_cast<int>(i);
    return -1;
}
int AnimatorController::FindLayer(const std::string& n) const {
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == n) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
