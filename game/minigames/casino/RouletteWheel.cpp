/*
 * Turns a wheel by physics steps. StartSpinning only raises a flag and starts the sound;
 * FixedUpdate then shrinks the disc and turns the wheel. The flag stays up after the turning ends,
 * so a new spin needs Reset first, which restores radius, clock and starting speed.
 */
#include "game/minigames/casino/RouletteWheel.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/audio/SoundManager.h"
#include "game/core/Reach.h"

namespace game {

void wheel::Awake() {
    startSpeed_ = speed;
    targetAngle = engine::Random::Range(0.0f, 360.0f);
    transform()->SetLocalEulerAngles({0, 0, targetAngle});
    if (engine::CircleCollider2D* disc = circleCollider.Get()) disc->radius = initradius;
}

float wheel::angle() const { return transform()->localEulerAngles().z; }

void wheel::StartSpinning() {
    if (isSpinning) return;
    isSpinning = true;
    PlayEffect(SoundNames::ROULETTELOOP);
}

void wheel::FixedUpdate() {
    if (!isSpinning) return;
    // From 250 the radius falls below 120 after 184 steps, and the next step sets it to exactly
    // minradius.
    if (engine::CircleCollider2D* disc = circleCollider.Get())
        disc->radius = disc->radius > minradius ? disc->radius * 0.996f : minradius;
    time += engine::Time::fixedDeltaTime();
    if (time < rotationTime) {
        // The product is kept in speed, so curve values compound from step to step.
        speed *= curve ? curve(time / rotationTime) : 1.0f;
        transform()->SetLocalEulerAngles({0, 0, angle() - speed});
    }
}

void wheel::Reset() {
    if (engine::CircleCollider2D* disc = circleCollider.Get()) disc->radius = initradius;
    time = 0;
    speed = startSpeed_;
    isSpinning = false;
    if (SoundManager* sound = Reach(SoundManager::Instance)) sound->StopLoopingSound();
}

}  // namespace game
