// The glow over one number cell of the roulette board while a chip hovers over a bet that covers
// it: switched on it pulses (its picture's opacity rises and falls), switched off it is rewound
// and its picture tinted white with opacity 0, so nothing of it shows.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

class BoardHighlight : public engine::Component {
public:
    float period = 0.8f;  // seconds for one rise and fall
    float peak = 0.55f;   // the brightest opacity

    void Awake() override { SetOn(false); }
    void Update() override;
    void SetOn(bool on);
    bool isOn() const { return on_; }

private:
    engine::Image* image() const { return GetComponent<engine::Image>(); }
    bool on_ = false;
    float phase_ = 0;
};

}  // namespace game
