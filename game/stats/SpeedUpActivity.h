// The hold-to-speed-up of game time. While the gesture is enabled, a long press past 40 % of its
// progress runs the whole game at three times its speed; lifting the finger, or the activity
// launcher checking or completing an activity, puts it back at normal speed. On the desktop a
// held left mouse button is the long press (the touch controller takes the mouse as a finger),
// and a held Space key does the same. Before the tutorial is over the gesture is off until the
// tutorial shows its hint, which the gesture itself then closes ("isSpeedUpTutorialFinished").
#pragma once
#include <functional>
#include <glm/vec2.hpp>

#include "engine/core/ClassSlot.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class TouchInputController;
}

namespace game {

class SpeedUpActivity : public engine::Component {
public:
    // Registered before the first frame; the last one to start wins.
    static inline engine::ClassSlot<SpeedUpActivity> Instance;

    static constexpr float kFastTimeScale = 3.0f;
    // The share of a long press after which the game speeds up.
    static constexpr float kProgressThreshold = 0.4f;

    engine::Ref<engine::GameObject> speedUpToturial;  // the hint
    bool enableSpeedUp = false;
    bool isOnce = false;
    // The tutorial's callback, run once when the hint ends.
    std::function<void()> OnToturialStart;
    // The touch camera package's input, looked up on first use and kept.
    engine::Ref<engine::TouchInputController> input;
    // Seconds the Space key must be held to count as a whole long press (the touch controller's
    // long-press time once the controller is known).
    float keyLongPressDuration = 1.0f;

    void ShowSpeedupToturial(std::function<void()> onStart);
    void SpeedUp();
    void NormalSpeed();
    void OnPointerUp();
    void ToturialEnd();
    void OnLongTapProgress(float progress, glm::vec2 position);

    bool isFast() const;
    bool isHintShowing() const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FindInput();
    void Unsubscribe();

    engine::EventToken progressToken_ = 0, upToken_ = 0;
    bool subscribed_ = false;
    double keyDownSince_ = -1;  // unscaled time the Space key went down; -1 while it is up
};

}  // namespace game
