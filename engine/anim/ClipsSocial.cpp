// Talking to people: on the phone, face to face, and clapping at a party.
#include "engine/anim/ClipMaker.h"

namespace engine::clipmaker {

namespace {
using B = HumanBone;

// Right hand at the ear, the free hand gesturing now and then.
void Phone(float t, HumanPose& p) {
    RelaxedArms(p);
    Breathe(p, t, 1, 1.0f);
    p.Rotate(B::RightUpperArm, -25, 0, 28);
    p.Rotate(B::RightLowerArm, -140, -20, 0);
    p.Rotate(B::RightHand, 0, 0, 20);
    p.Rotate(B::Head, 4.0f * Wave(t, 2), 0, 10);
    p.Rotate(B::LeftUpperArm, -12.0f - 10.0f * Pulse(t, 1, -0.25f), 0, 0);
    p.Rotate(B::LeftLowerArm, -40.0f - 25.0f * Pulse(t, 1, -0.25f));
    p.Rotate(B::Hips, 0, 0, 1.5f * Wave(t));
}

// Both hands talking in turn, the head nodding along.
void Chat(float t, HumanPose& p) {
    RelaxedArms(p);
    Breathe(p, t, 1, 1.0f);
    p.Rotate(B::LeftUpperArm, -15.0f - 10.0f * Pulse(t, 1), 0, 0);
    p.Rotate(B::LeftLowerArm, -45.0f - 25.0f * Pulse(t, 2));
    p.Rotate(B::RightUpperArm, -15.0f - 10.0f * Pulse(t, 1, 0.5f), 0, 0);
    p.Rotate(B::RightLowerArm, -45.0f - 25.0f * Pulse(t, 2, 0.5f));
    p.Rotate(B::LeftHand, 0, 20.0f * Wave(t, 2), 0);
    p.Rotate(B::RightHand, 0, -20.0f * Wave(t, 2, 0.5f), 0);
    p.Rotate(B::Head, 5.0f * Wave(t, 3), 8.0f * Wave(t), 0);
}

// Hands meet in front of the chest four times per cycle.
void Clap(float t, HumanPose& p) {
    const float c = Pulse(t, 4);  // 1 = hands apart, 0 = together
    Breathe(p, t, 1, 1.0f);
    p.Rotate(B::LeftUpperArm, -45, 0, 14.0f - 12.0f * c);
    p.Rotate(B::RightUpperArm, -45, 0, -14.0f + 12.0f * c);
    p.Rotate(B::LeftLowerArm, -62, 0, 0);
    p.Rotate(B::RightLowerArm, -62, 0, 0);
    p.Rotate(B::LeftHand, 0, 0, 20.0f * c);
    p.Rotate(B::RightHand, 0, 0, -20.0f * c);
    p.Rotate(B::Head, -4.0f, 6.0f * Wave(t), 0);
    p.hipsOffset.y = -0.01f * c;
}
}  // namespace

void AddSocialClips(std::vector<ClipPtr>& out) {
    out.push_back(Make("Phone", 3.0f, true, 0.0f, Phone));
    out.push_back(Make("Chat", 2.5f, true, 0.0f, Chat));
    out.push_back(Make("Clap", 1.0f, true, 0.0f, Clap));
}

}  // namespace engine::clipmaker
