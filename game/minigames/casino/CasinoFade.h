// The short black fade between the roulette board and its spinner. Switching its object on
// (again) plays it from the start: the screen darkens, `onCovered` runs while it is fully dark
// (the moment to swap panels), and it clears again. It takes touches only while it shows and
// runs in real time, so a stopped game clock cannot hold the table.
#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class CasinoFade : public engine::Component {
public:
    float coverTime = 0.25f;
    float holdTime = 0.08f;
    float revealTime = 0.3f;
    std::function<void()> onCovered;

    void OnEnable() override;
    bool isPlaying() const { return playing_; }

private:
    engine::Routine Play();
    void SetOpacity(float alpha);
    bool playing_ = false;
};

}  // namespace game
