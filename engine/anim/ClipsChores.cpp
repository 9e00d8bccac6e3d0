// House and garden work: sweeping, vacuuming, watering, cutting, showering.
#include "engine/anim/ClipMaker.h"

namespace engine::clipmaker {

namespace {
using B = HumanBone;

// Broom held low in both hands, swept side to side with a twist of the chest.
void Sweep(float t, HumanPose& p) {
    const float s = Wave(t);
    p.Rotate(B::Spine, 14);
    p.Rotate(B::Chest, 6, 18.0f * s, 0);
    p.Rotate(B::Head, 10, -10.0f * s, 0);
    p.Rotate(B::LeftUpperArm, -35.0f, 0, 10.0f + 12.0f * s);
    p.Rotate(B::RightUpperArm, -50.0f, 0, -5.0f + 12.0f * s);
    p.Rotate(B::LeftLowerArm, -40);
    p.Rotate(B::RightLowerArm, -25);
    p.Rotate(B::LeftUpperLeg, -8, 0, -3);
    p.Rotate(B::RightUpperLeg, 6, 0, 3);
    p.Rotate(B::LeftLowerLeg, 10);
}

// Pushes and pulls the vacuum cleaner with the right arm, weight shifting with it.
void Vacuum(float t, HumanPose& p) {
    const float s = Wave(t);
    p.hipsOffset.z = 0.04f * s;
    p.Rotate(B::Spine, 10.0f + 5.0f * s);
    p.Rotate(B::Head, 12, 0, 0);
    p.Rotate(B::RightUpperArm, -40.0f - 22.0f * s, 0, 4);
    p.Rotate(B::RightLowerArm, -35.0f + 20.0f * s);
    p.Rotate(B::LeftUpperArm, -10, 0, -12);
    p.Rotate(B::LeftLowerArm, -30);
    p.Rotate(B::LeftUpperLeg, -18.0f - 6.0f * s);
    p.Rotate(B::LeftLowerLeg, 20.0f + 8.0f * s);
    p.Rotate(B::RightUpperLeg, 10.0f - 4.0f * s);
}

// The can held out in the right hand, tipping slowly back and forth.
void Water(float t, HumanPose& p) {
    const float s = Wave(t);
    Breathe(p, t, 1, 1.0f);
    p.Rotate(B::Spine, 6, -8, 0);
    p.Rotate(B::Head, 18, 8, 0);
    p.Rotate(B::RightUpperArm, -55, 0, 8);
    p.Rotate(B::RightLowerArm, -20);
    p.Rotate(B::RightHand, 0, 0, 20.0f + 12.0f * s);
    p.Rotate(B::LeftUpperArm, -5, 0, -8);
    p.Rotate(B::LeftLowerArm, -25);
}

// Shears held in front in both hands, snipping twice per cycle.
void Cut(float t, HumanPose& p) {
    const float snip = Wave(t, 2);
    p.Rotate(B::Spine, 12);
    p.Rotate(B::Head, 15, 0, 0);
    p.Rotate(B::LeftUpperArm, -58, 0, 14.0f + 6.0f * snip);
    p.Rotate(B::RightUpperArm, -58, 0, -14.0f - 6.0f * snip);
    p.Rotate(B::LeftLowerArm, -25.0f - 10.0f * snip);
    p.Rotate(B::RightLowerArm, -25.0f - 10.0f * snip);
    p.Rotate(B::LeftHand, 0, 0, 10.0f * snip);
    p.Rotate(B::RightHand, 0, 0, -10.0f * snip);
}

// Both hands scrubbing the hair, head tipped back under the water.
void Shower(float t, HumanPose& p) {
    Breathe(p, t, 1, 1.5f);
    p.Rotate(B::Head, -18.0f + 4.0f * Wave(t), 6.0f * Wave(t, 2), 0);
    p.Rotate(B::LeftUpperArm, -145, 0, -20.0f + 8.0f * Wave(t, 3));
    p.Rotate(B::RightUpperArm, -145, 0, 20.0f + 8.0f * Wave(t, 3, 0.5f));
    p.Rotate(B::LeftLowerArm, -70.0f + 12.0f * Wave(t, 3));
    p.Rotate(B::RightLowerArm, -70.0f + 12.0f * Wave(t, 3, 0.5f));
    p.Rotate(B::Hips, 0, 0, 2.0f * Wave(t));
}
}  // namespace

void AddChoreClips(std::vector<ClipPtr>& out) {
    out.push_back(Make("Sweep", 1.2f, true, 0.0f, Sweep));
    out.push_back(Make("Vacuum", 1.4f, true, 0.0f, Vacuum));
    out.push_back(Make("Water", 2.0f, true, 0.0f, Water));
    out.push_back(Make("Cut", 1.0f, true, 0.0f, Cut));
    out.push_back(Make("Shower", 2.0f, true, 0.0f, Shower));
}

}  // namespace engine::clipmaker
