/*
 * Writes blend shape weights to a mesh once per frame, in two modes switched on separately: a
 * babble that repeats until stopped and a single timed movement. Both share currentIndex,
 * maxWeight and blendFactor, but blendFactor is a weight in the babble and a progress from 0 to 1
 * in the movement. Starting a movement resets all three.
 */
#include "game/character/PlayerLipSyncing.h"

#include <cstdlib>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace game {

void PlayerLipSyncing::StartLipSyncing() {
    // Always opening first, even when stopped while the mouth was closing.
    blendingSpeed = std::abs(blendingSpeed);
    shouldExecute = true;
}

void PlayerLipSyncing::StopLipSyncing() {
    shouldExecute = false;
    SetWeight(saySmallIndex, minWeight);
    SetWeight(sayMediumIndex, minWeight);
    SetWeight(sayLargeIndex, minWeight);
}

void PlayerLipSyncing::PlayLipAnimation(LipAnimationType lipAnimationType, float span, float startDelay) {
    StartRoutine(StartLipAnimation(lipAnimationType, span, startDelay));
}

void PlayerLipSyncing::PlayDemoAnimation() { PlayLipAnimation(demoAnimationType, demoAnimationSpan, 0); }

engine::Routine PlayerLipSyncing::StartLipAnimation(LipAnimationType lipAnimationType, float span, float startDelay) {
    co_await engine::WaitForSeconds(startDelay);
    blendFactor = 0;
    maxWeight = 100;
    // The enum value is the offset from the first shape, so SayMedium gives 36 + 1 = 37; the three
    // mesh indices must stay consecutive.
    currentIndex = saySmallIndex + static_cast<std::int32_t>(lipAnimationType);
    animationSpan = span;
    playAnimation = true;
}

void PlayerLipSyncing::Update() {
    if (shouldExecute) {
        if (oneAnimationExecuted) {
            oneAnimationExecuted = false;
            // Range leaves out its upper bound: 38 minus 0, 1 or 2 picks one of the three shapes.
            currentIndex = sayLargeIndex - engine::Random::Range(0, 3);
            maxWeight = static_cast<float>(engine::Random::Range(50, 101));
        }
        SetWeight(currentIndex, blendFactor);
        blendFactor += static_cast<float>(blendingSpeed);
        // The turn comes only once past the peak, so a peak of 100 shows 105 for a frame.
        if (blendFactor > maxWeight || blendFactor < minWeight) {
            blendingSpeed = -blendingSpeed;
            // In steps of 7 the weight 0 is written before the factor reaches -7, so the old shape
            // is shut before the next one is drawn.
            if (blendFactor <= 0) {
                blendFactor = 0;
                oneAnimationExecuted = true;
            }
        }
    }
    if (playAnimation) {
        const float factor = speedCurve ? speedCurve(blendFactor) : 1.0f;
        SetWeight(currentIndex, factor * maxWeight);
        // A span of 0 ends the movement at once instead of dividing by it.
        blendFactor += animationSpan > 0 ? engine::Time::deltaTime() / animationSpan : 1.0f;
        if (blendFactor >= 1) playAnimation = false;
    }
}

void PlayerLipSyncing::SetWeight(int index, float weight) {
    if (engine::SkinnedMeshRenderer* mesh = _playerMesh.Get()) mesh->SetBlendShapeWeight(index, weight);
}

}  // namespace game
