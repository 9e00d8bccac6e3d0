// Standing, walking, sitting, lying and the moods: the clips every character uses.
#include <algorithm>

#include "engine/anim/ClipMaker.h"

namespace engine::clipmaker {

namespace {
using B = HumanBone;

void Idle(float t, HumanPose& p) {
    const float s = Wave(t);
    RelaxedArms(p);
    Breathe(p, t, 1, 1.5f);
    p.Rotate(B::Hips, 0, 0, 1.2f * s);
    p.Rotate(B::Spine, 0, 0, -1.0f * s);
    p.Rotate(B::Head, 1.5f * Wave(t, 1, 0.25f), 6.0f * s);
    p.Rotate(B::LeftUpperArm, 1.5f * s, 0, 0);
    p.Rotate(B::RightUpperArm, -1.5f * s, 0, 0);
}

// Two steps per cycle. The legs swing with the phase, the arms against them, the hips dip
// at each foot fall (twice per cycle).
void Walk(float t, HumanPose& p) {
    const float s = Wave(t);
    p.hipsOffset.y = -0.015f + 0.015f * Cos(t, 2);
    p.Rotate(B::Hips, 0, 6.0f * s, 0);
    p.Rotate(B::Spine, 3, -4.0f * s, 0);
    p.Rotate(B::Chest, 0, -3.0f * s, 0);
    p.Rotate(B::LeftUpperLeg, -28.0f * s);
    p.Rotate(B::RightUpperLeg, 28.0f * s);
    // A knee bends while its leg swings through (front half of the swing).
    p.Rotate(B::LeftLowerLeg, 8.0f + 38.0f * std::max(0.0f, Wave(t, 1, 0.125f)));
    p.Rotate(B::RightLowerLeg, 8.0f + 38.0f * std::max(0.0f, -Wave(t, 1, 0.125f)));
    p.Rotate(B::LeftFoot, 12.0f * s);
    p.Rotate(B::RightFoot, -12.0f * s);
    p.Rotate(B::LeftUpperArm, 22.0f * s, 0, -5);
    p.Rotate(B::RightUpperArm, -22.0f * s, 0, 5);
    p.Rotate(B::LeftLowerArm, -18.0f - 8.0f * std::max(0.0f, -s));
    p.Rotate(B::RightLowerArm, -18.0f - 8.0f * std::max(0.0f, s));
    p.Rotate(B::Head, 0, 2.0f * s, 0);
}

void Sit(float t, HumanPose& p) {
    SeatedLegs(p);
    Breathe(p, t, 1, 1.2f);
    p.Rotate(B::Spine, -4);
    p.Rotate(B::LeftUpperArm, -22, 0, -4);
    p.Rotate(B::RightUpperArm, -22, 0, 4);
    p.Rotate(B::LeftLowerArm, -48);
    p.Rotate(B::RightLowerArm, -48);
    p.Rotate(B::Head, 2.0f * Wave(t, 1, 0.3f), 8.0f * Wave(t));
}

void Sleep(float t, HumanPose& p) {
    LyingOnBack(p);
    Breathe(p, t, 1, 2.0f);
    p.Rotate(B::Head, 0, 25, 0);
}

// Asleep on the side, knees drawn up, with slow deep breaths that lift the shoulders too.
void SleepBreathing(float t, HumanPose& p) {
    p.hipsOffset = {0.0f, -0.78f, 0.0f};
    p.Rotate(HumanBone::Hips, -90, 0, 90);
    Breathe(p, t, 1, 4.0f);
    const float b = Pulse(t);
    p.Rotate(B::Spine, 12);
    p.Rotate(B::Head, 15.0f - 2.0f * b, 0, 0);
    p.Rotate(B::LeftUpperLeg, -55);
    p.Rotate(B::RightUpperLeg, -45);
    p.Rotate(B::LeftLowerLeg, 70);
    p.Rotate(B::RightLowerLeg, 60);
    p.Rotate(B::LeftUpperArm, -70, 0, -2.0f * b);
    p.Rotate(B::RightUpperArm, -50, 0, 2.0f * b);
    p.Rotate(B::LeftLowerArm, -60);
    p.Rotate(B::RightLowerArm, -40);
}

// Seated with a book held in both hands; a page turns once per cycle.
void Read(float t, HumanPose& p) {
    SeatedLegs(p);
    Breathe(p, t, 1, 1.0f);
    p.Rotate(B::Spine, 6);
    p.Rotate(B::Head, 22.0f + 2.0f * Wave(t, 2), 4.0f * Wave(t));
    p.Rotate(B::LeftUpperArm, -32, 0, 12);
    p.Rotate(B::RightUpperArm, -32, 0, -12);
    p.Rotate(B::LeftLowerArm, -78);
    p.Rotate(B::RightLowerArm, -78);
    // Page turn: the right hand sweeps across during the last fifth of the cycle.
    const float turn = t > 0.8f ? std::sin((t - 0.8f) / 0.2f * kTau * 0.5f) : 0.0f;
    p.Rotate(B::RightUpperArm, 0, 0, -14.0f * turn);
    p.Rotate(B::RightHand, 0, 30.0f * turn, 0);
}

// Upper body only: both forearms held up in front, as when carrying a cup or a tool.
void Carry(float t, HumanPose& p) {
    Breathe(p, t, 2, 1.0f);
    p.Rotate(B::Spine, -3);
    p.Rotate(B::LeftUpperArm, -28.0f + 2.0f * Wave(t, 2), 0, 8);
    p.Rotate(B::RightUpperArm, -28.0f + 2.0f * Wave(t, 2, 0.5f), 0, -8);
    p.Rotate(B::LeftLowerArm, -72);
    p.Rotate(B::RightLowerArm, -72);
    p.Rotate(B::LeftHand, 0, 0, 10);
    p.Rotate(B::RightHand, 0, 0, -10);
}

// Standing, the right hand brings food to the mouth once per cycle.
void Eat(float t, HumanPose& p) {
    RelaxedArms(p);
    Breathe(p, t, 1, 1.0f);
    const float lift = Pulse(t, 1, -0.25f);  // 0 at the start, 1 half way
    p.Rotate(B::RightUpperArm, -25.0f - 15.0f * lift, 0, -10);
    p.Rotate(B::RightLowerArm, -60.0f - 70.0f * lift);
    p.Rotate(B::LeftUpperArm, -20, 0, 6);
    p.Rotate(B::LeftLowerArm, -70);
    p.Rotate(B::Head, 6.0f * lift - 3.0f, 0, 0);
    p.Rotate(B::Neck, 4.0f * lift);
}

// Little hops with both arms up and waving.
void Happy(float t, HumanPose& p) {
    const float hop = std::abs(Wave(t, 1));
    p.hipsOffset.y = 0.07f * hop - 0.02f;
    p.Rotate(B::LeftUpperArm, -150.0f + 10.0f * Wave(t, 2), 0, -15.0f + 10.0f * Wave(t, 2));
    p.Rotate(B::RightUpperArm, -150.0f + 10.0f * Wave(t, 2, 0.5f), 0, 15.0f - 10.0f * Wave(t, 2));
    p.Rotate(B::LeftLowerArm, -20);
    p.Rotate(B::RightLowerArm, -20);
    p.Rotate(B::LeftUpperLeg, -10.0f * (1 - hop));
    p.Rotate(B::RightUpperLeg, -10.0f * (1 - hop));
    p.Rotate(B::LeftLowerLeg, 20.0f * (1 - hop));
    p.Rotate(B::RightLowerLeg, 20.0f * (1 - hop));
    p.Rotate(B::Head, -10.0f, 10.0f * Wave(t), 0);
}

// Played once: a loss of footing that lurches forward and recovers.
void Stumble(float t, HumanPose& p) {
    const float lurch = std::sin(t * kTau * 0.5f);  // 0 -> 1 -> 0
    const float early = std::sin(std::min(t * 2.0f, 1.0f) * kTau * 0.5f);
    p.hipsOffset = {0.0f, -0.08f * lurch, 0.06f * lurch};
    p.Rotate(B::Spine, 28.0f * lurch);
    p.Rotate(B::Chest, 10.0f * lurch);
    p.Rotate(B::Head, -15.0f * lurch);
    p.Rotate(B::LeftUpperArm, -60.0f * lurch, 0, -40.0f * early);
    p.Rotate(B::RightUpperArm, -40.0f * lurch, 0, 45.0f * early);
    p.Rotate(B::LeftLowerArm, -30.0f * lurch);
    p.Rotate(B::RightLowerArm, -30.0f * lurch);
    p.Rotate(B::RightUpperLeg, -35.0f * lurch);
    p.Rotate(B::RightLowerLeg, 40.0f * lurch);
    p.Rotate(B::LeftLowerLeg, 15.0f * lurch);
}

// Played once after a change of clothes: hands on hips, a half turn to each side, a nod.
void Customise(float t, HumanPose& p) {
    const float turn = std::sin(t * kTau);  // right, then left, back to front
    const float settle = std::sin(t * kTau * 0.5f);
    p.Rotate(B::Hips, 0, 18.0f * turn, 0);
    p.Rotate(B::Spine, 0, 10.0f * turn, 0);
    p.Rotate(B::LeftUpperArm, 0, 0, -40.0f * settle);
    p.Rotate(B::RightUpperArm, 0, 0, 40.0f * settle);
    p.Rotate(B::LeftLowerArm, -80.0f * settle, 0, 0);
    p.Rotate(B::RightLowerArm, -80.0f * settle, 0, 0);
    p.Rotate(B::Head, 8.0f * std::max(0.0f, std::sin(t * kTau * 2.0f)), -12.0f * turn, 0);
    p.Rotate(B::LeftUpperLeg, -6.0f * settle, 0, -4.0f * settle);
    p.Rotate(B::RightLowerLeg, 8.0f * settle);
}
}  // namespace

void AddEverydayClips(std::vector<ClipPtr>& out) {
    out.push_back(Make("Idle", 4.0f, true, 0.0f, Idle));
    out.push_back(Make("Walk", 1.0f, true, 1.1f, Walk));
    out.push_back(Make("Sit", 4.0f, true, 0.0f, Sit));
    out.push_back(Make("Sleep", 4.0f, true, 0.0f, Sleep));
    out.push_back(Make("SleepBreathing", 5.0f, true, 0.0f, SleepBreathing));
    out.push_back(Make("Read", 4.0f, true, 0.0f, Read));
    out.push_back(Make("Carry", 1.0f, true, 0.0f, Carry));
    out.push_back(Make("Eat", 2.0f, true, 0.0f, Eat));
    out.push_back(Make("Happy", 1.0f, true, 0.0f, Happy));
    out.push_back(Make("Stumble", 1.2f, false, 0.0f, Stumble));
    out.push_back(Make("Customise", 2.0f, false, 0.0f, Customise));
}

}  // namespace engine::clipmaker
