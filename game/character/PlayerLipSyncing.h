// Moves the mother's mouth while she talks: a babble of random syllables on the dressed mesh's
// three mouth shapes (each opens 7 per frame to just past a random peak of 50 to 100 and closes
// back to 0), and a single shaped movement on request. Stopping leaves all three shapes closed.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace game {

class PlayerLipSyncing : public engine::Component {
public:
    enum class LipAnimationType : std::int32_t { SaySmall = 0, SayMedium = 1, SayLarge = 2 };

    engine::Ref<engine::SkinnedMeshRenderer> _playerMesh;
    std::int32_t blendingSpeed = 7;
    std::int32_t saySmallIndex = 36, sayMediumIndex = 37, sayLargeIndex = 38;
    // The single movement's shape over its progress 0..1 (a factor of the peak).
    std::function<float(float)> speedCurve;
    std::int32_t currentIndex = 36;
    float minWeight = 0, maxWeight = 100;
    bool oneAnimationExecuted = true;
    float blendFactor = 0;
    bool shouldExecute = false;
    bool playAnimation = false;
    float animationSpan = 0;
    LipAnimationType demoAnimationType = LipAnimationType::SaySmall;
    float demoAnimationSpan = 2;

    void StartLipSyncing();
    void StopLipSyncing();
    void PlayLipAnimation(LipAnimationType lipAnimationType, float span, float startDelay);
    void PlayDemoAnimation();

    void Update() override;

private:
    engine::Routine StartLipAnimation(LipAnimationType lipAnimationType, float span, float startDelay);
    void SetWeight(int index, float weight);
};

}  // namespace game
