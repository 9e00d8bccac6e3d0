// The loading overlay between an activity menu's screens and around a job's mini-game: when
// created it runs its transition after loadingTime seconds (calling OnComplete) and closes after
// loadingTime × 1.1, paying the current job on the way out when jobReward is set.
#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace game {

class ActivityLoading : public engine::Component {
public:
    std::function<void()> OnComplete;
    float loadingTime = 2.0f;
    bool jobReward = false;

    void Awake() override;

private:
    void Transition();
    void Close();
};

}  // namespace game
