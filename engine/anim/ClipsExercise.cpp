// Workouts: the exercise bike, the treadmill and the skipping rope. All stay in place.
#include <algorithm>
#include <cmath>

#include "engine/anim/ClipMaker.h"

namespace engine::clipmaker {

namespace {
using B = HumanBone;

// Seated on a bike, leaning to the bars; the legs pedal half a turn apart.
void Cycle(float t, HumanPose& p) {
    p.hipsOffset = {0.0f, -0.22f, -0.05f};
    p.Rotate(B::Spine, 22);
    p.Rotate(B::Chest, 6);
    p.Rotate(B::Head, -18);
    p.Rotate(B::LeftUpperArm, -62, 0, 6);
    p.Rotate(B::RightUpperArm, -62, 0, -6);
    p.Rotate(B::LeftLowerArm, -18);
    p.Rotate(B::RightLowerArm, -18);
    p.Rotate(B::LeftUpperLeg, -55.0f - 25.0f * Wave(t));
    p.Rotate(B::RightUpperLeg, -55.0f - 25.0f * Wave(t, 1, 0.5f));
    p.Rotate(B::LeftLowerLeg, 70.0f + 25.0f * Cos(t));
    p.Rotate(B::RightLowerLeg, 70.0f + 25.0f * Cos(t, 1, 0.5f));
    p.Rotate(B::Hips, 0, 0, 2.0f * Wave(t));
}

// A brisk walk that goes nowhere: longer swings, a little bounce, no root motion.
void Treadmill(float t, HumanPose& p) {
    const float s = Wave(t);
    p.hipsOffset.y = -0.02f + 0.02f * Cos(t, 2);
    p.Rotate(B::Spine, 5, -5.0f * s, 0);
    p.Rotate(B::LeftUpperLeg, -34.0f * s);
    p.Rotate(B::RightUpperLeg, 34.0f * s);
    p.Rotate(B::LeftLowerLeg, 10.0f + 45.0f * std::max(0.0f, Wave(t, 1, 0.125f)));
    p.Rotate(B::RightLowerLeg, 10.0f + 45.0f * std::max(0.0f, -Wave(t, 1, 0.125f)));
    p.Rotate(B::LeftUpperArm, 30.0f * s, 0, -6);
    p.Rotate(B::RightUpperArm, -30.0f * s, 0, 6);
    p.Rotate(B::LeftLowerArm, -70);
    p.Rotate(B::RightLowerArm, -70);
}

// Two hops per cycle, one per turn of the rope; the hands circle at the hips, the knees soften
// each landing.
void SkipRope(float t, HumanPose& p) {
    const float air = std::abs(Wave(t));  // 0 on the ground, 1 at the top of a hop
    const float land = 1.0f - air;
    p.hipsOffset.y = 0.06f * air - 0.03f * land;
    p.Rotate(B::LeftUpperArm, -10.0f + 12.0f * Wave(t, 2), 0, -22.0f + 6.0f * Cos(t, 2));
    p.Rotate(B::RightUpperArm, -10.0f + 12.0f * Wave(t, 2), 0, 22.0f - 6.0f * Cos(t, 2));
    p.Rotate(B::LeftLowerArm, -40.0f + 15.0f * Cos(t, 2));
    p.Rotate(B::RightLowerArm, -40.0f + 15.0f * Cos(t, 2));
    p.Rotate(B::LeftUpperLeg, -12.0f * land);
    p.Rotate(B::RightUpperLeg, -12.0f * land);
    p.Rotate(B::LeftLowerLeg, 22.0f * land);
    p.Rotate(B::RightLowerLeg, 22.0f * land);
    p.Rotate(B::LeftFoot, 12.0f * air);
    p.Rotate(B::RightFoot, 12.0f * air);
}
}  // namespace

void AddExerciseClips(std::vector<ClipPtr>& out) {
    out.push_back(Make("Cycle", 1.0f, true, 0.0f, Cycle));
    out.push_back(Make("Treadmill", 0.8f, true, 0.0f, Treadmill));
    out.push_back(Make("SkipRope", 1.2f, true, 0.0f, SkipRope));
}

}  // namespace engine::clipmaker
