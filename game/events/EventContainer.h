// One event card on screen: the event's icons, name and a countdown bar that turns yellow below
// half and red below a fifth. The countdown stands still while the event's activity is being
// performed; when it runs out the card expires the event. Tapping the card points the player at
// the offered activity and folds its description away (a second tap brings it back).
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/Events.h"

namespace game {

class EventContainer : public engine::Component {
public:
    engine::Ref<engine::Image> eventIconLarge;
    engine::Ref<engine::Image> eventIconSmall;  // sits in its own group object
    engine::Ref<engine::Image> timeFiller;
    engine::Ref<engine::Text> eventHeadingText;
    engine::Ref<engine::Text> remainingTimeText;
    engine::Ref<engine::SlideTween> eventContainerTween;
    engine::Ref<engine::SlideTween> descriptionTween;
    engine::Ref<engine::Button> eventButton;
    // The object shown while the card is live (the card's own object when empty).
    engine::Ref<engine::GameObject> cardObject;

    bool isAvailable = true;
    std::int32_t eventID = 0;
    std::int32_t activityID = 0;
    float eventDuration = 0;
    engine::Routine timerRoutine;
    Events _event;
    bool isHappening = false;
    bool isExpired = false;
    bool isDescriptionVisible = true;
    // Seconds left, as the countdown holds them.
    float remainingTime = 0;

    static constexpr engine::Color Green{0.30f, 0.75f, 0.36f, 1.0f};
    static constexpr engine::Color Yellow{0.98f, 0.78f, 0.18f, 1.0f};
    static constexpr engine::Color Red{0.90f, 0.26f, 0.22f, 1.0f};

    void Awake() override;
    void Start() override;

    void FireEvent(const Events& e);
    void ExpireEvent();
    void DeactivateEventContainer();
    void ShowHideDescription();

    engine::Routine TimerRoutine();
    engine::Routine ShowHideDescriptionRoutine(float delay, bool playReverse);
    engine::Routine ContainerHidingRoutine();

    // "MM:SS" of whole minutes and seconds.
    static std::string FormatTime(int minutes, int seconds);

private:
    engine::GameObject* Card() const;
    float SlideTime(const engine::Ref<engine::SlideTween>& tween) const;
};

}  // namespace game
