/*
 * Runs one event card from the moment an event is put on it until the card is free again.
 * FireEvent copies the event into the card's fields, slides the card and its description out and
 * starts TimerRoutine, which counts down in steps of one second. The card comes down through
 * ContainerHidingRoutine, either because the countdown ran out or because the manager ended the
 * event, and isExpired tells the two apart. The routines share isAvailable, isHappening and
 * isDescriptionVisible, and isAvailable stays false until the card has slid away, so no new event
 * lands on a moving card.
 */
#include "game/events/EventContainer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "game/activities/ActivityManager.h"
#include "game/analytics/GAManager.h"
#include "game/audio/SoundManager.h"
#include "game/core/IconsManager.h"
#include "game/core/Reach.h"
#include "game/core/Seams.h"
#include "game/events/EventManager.h"
#include "game/stats/UserPrefs.h"

namespace game {
namespace {
void Design(const Events& e, const char* what) { LogDesign("Event:" + WithoutBlanks(e.EventName) + ":" + what); }
}  // namespace

// %02d pads to two digits but does not cut, so 125 minutes reads "125:00". Two ints of any value
// fit in the 32 bytes.
std::string EventContainer::FormatTime(int minutes, int seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes, seconds);
    return buffer;
}

engine::GameObject* EventContainer::Card() const { return cardObject ? cardObject.Get() : gameObject(); }

// A missing tween counts as 0 seconds, so it adds nothing to the delays and waits built on it.
float EventContainer::SlideTime(const engine::Ref<engine::SlideTween>& tween) const {
    return tween ? tween->duration : 0.0f;
}

void EventContainer::Awake() {
    if (engine::Button* b = eventButton.Get()) b->onClick.Subscribe([this] { ShowHideDescription(); });
}

// After a minute the description folds if it is still open; false keeps one the player has already
// folded from opening again.
void EventContainer::Start() { StartRoutine(ShowHideDescriptionRoutine(60.0f, false)); }

// Expects a free card: every field of the last event is overwritten here. isHappening must be
// cleared, or the new countdown would stand still on a flag left from the old event.
void EventContainer::FireEvent(const Events& e) {
    _event = e;
    if (!IsPlayerBusy())
        if (SoundManager* sound = Reach(SoundManager::Instance)) sound->PlaySoundEffects(SoundNames::NEWEVENT);
    Design(e, "Appeared");
    isExpired = false;
    isHappening = false;
    eventID = e.Id;
    activityID = e.ActivityId;
    eventDuration = e.EventTime * 60.0f;
    remainingTime = eventDuration;
    // EventTime is in minutes: 3 gives 180 seconds, shown as "03:00".
    const int total = static_cast<int>(eventDuration);
    if (engine::Text* t = remainingTimeText.Get()) t->text = FormatTime(total / 60, total % 60);
    if (engine::Text* h = eventHeadingText.Get()) h->text = e.EventName;
    isDescriptionVisible = true;
    // The description waits until the card itself has arrived. The delay stays on the tween, which
    // is why the later slides set it back to 0.
    if (engine::SlideTween* d = descriptionTween.Get()) d->startDelay = SlideTime(eventContainerTween);
    Card()->SetActive(true);
    if (engine::SlideTween* c = eventContainerTween.Get()) c->PlayForward();
    if (engine::SlideTween* d = descriptionTween.Get()) d->PlayForward();
    if (engine::Button* b = eventButton.Get()) b->interactable = true;
    // Two countdowns on one card would both take from remainingTime, so the old one goes first.
    if (timerRoutine.IsValid()) StopRoutine(timerRoutine);
    timerRoutine = StartRoutine(TimerRoutine());
    isAvailable = false;
    IconsManager* icons = Reach(IconsManager::Instance);
    if (engine::Image* large = eventIconLarge.Get(); large && icons)
        large->sprite = icons->GetEventIconLarge(e.LargeIconIndex);
    // A negative index means no small icon. The whole group is hidden then, or just the image's
    // own object when it has no parent.
    if (engine::Image* small = eventIconSmall.Get()) {
        engine::Transform* parent = small->transform()->parent();
        engine::GameObject* group = parent ? parent->gameObject() : small->gameObject();
        if (e.SmallIconIndex >= 0) {
            if (icons) small->sprite = icons->GetEventIconSmall(e.SmallIconIndex);
            group->SetActive(true);
        } else {
            group->SetActive(false);
        }
    }
    if (!UserPrefs::isEventsTutorialFinished) Seams::ActivateEventsTutorial();
}

engine::Routine EventContainer::TimerRoutine() {
    remainingTime = eventDuration;
    if (engine::Image* bar = timeFiller.Get()) {
        bar->fillAmount = 1.0f;
        bar->color = Green;
    }
    int ticks = 0;
    // A 120-second event takes 1/120 off the bar each second; the test keeps a zero duration from
    // dividing by zero.
    const float step = eventDuration > 0 ? 1.0f / eventDuration : 1.0f;
    for (;;) {
        if (engine::Image* bar = timeFiller.Get()) bar->fillAmount -= step;
        // The hold is checked between seconds, so a second already begun still runs to its end.
        co_await engine::WaitUntil([this] { return !isHappening; });
        co_await engine::WaitForSeconds(1.0f);
        remainingTime -= 1.0f;
        // Minutes round down and the rest rounds up: 90 seconds left gives 1 and 30, "01:30".
        const int minutes = static_cast<int>(std::floor(remainingTime / 60.0f));
        const int seconds = static_cast<int>(std::ceil(remainingTime - static_cast<float>(minutes) * 60.0f));
        if (engine::Text* t = remainingTimeText.Get()) t->text = FormatTime(std::max(minutes, 0), std::max(seconds, 0));
        if (engine::Image* bar = timeFiller.Get()) {
            if (bar->fillAmount < 0.2f) bar->color = Red;
            else if (bar->fillAmount < 0.5f) bar->color = Yellow;
        }
        if (minutes <= 0 && seconds <= 0) {
            ExpireEvent();
            co_return;
        }
        // Second way out, by counting seconds. A zero-length event has -1 left after its first
        // second, which splits into minutes -1 and seconds 59 and passes the test above; here 1 >
        // 0 ends it.
        ++ticks;
        if (static_cast<float>(ticks) > eventDuration) {
            ExpireEvent();
            co_return;
        }
    }
}

// isExpired is set before the hiding starts, because ContainerHidingRoutine picks "Expired" or
// "Completed" from it. The manager then withdraws the activity and applies the loss.
void EventContainer::ExpireEvent() {
    isExpired = true;
    DeactivateEventContainer();
    if (EventManager* manager = Reach(EventManager::Instance)) manager->EventExpired(eventID);
}

void EventContainer::DeactivateEventContainer() { StartRoutine(ContainerHidingRoutine()); }

engine::Routine EventContainer::ContainerHidingRoutine() {
    Design(_event, isExpired ? "Expired" : "Completed");
    if (timerRoutine.IsValid()) StopRoutine(timerRoutine);
    isHappening = false;
    if (engine::Button* b = eventButton.Get()) b->interactable = false;
    // An open description folds first and gets half a second before the card follows.
    if (isDescriptionVisible) {
        if (engine::SlideTween* d = descriptionTween.Get()) {
            d->startDelay = 0;
            d->PlayReverse();
        }
        isDescriptionVisible = false;
        co_await engine::WaitForSeconds(0.5f);
    }
    if (engine::SlideTween* c = eventContainerTween.Get()) c->PlayReverse();
    co_await engine::WaitForSeconds(SlideTime(eventContainerTween));
    // Only now can EventsUIManager give the card another event.
    isAvailable = true;
    Card()->SetActive(false);
}

void EventContainer::ShowHideDescription() {
    Design(_event, "Clicked");
    // A card without an activity has nothing to point at, so a tap is logged and the description
    // stays as it is.
    if (activityID <= 0) return;
    bool answer = false;
    if (ActivityManager* catalogue = Reach(ActivityManager::Instance)) answer = catalogue->HighlightEvent(activityID);
    StartRoutine(ShowHideDescriptionRoutine(0.0f, answer));
    // The tutorial is marked finished, and saved, only when the seam answers false.
    if (!UserPrefs::isEventsTutorialFinished && !Seams::DeactivateEventsTutorial()) {
        UserPrefs::isEventsTutorialFinished = true;
        UserPrefs::Save();
    }
}

// An open description folds whatever playReverse says; playReverse only decides whether a folded
// one opens again. The button is off during the slide so that a second tap cannot turn it around
// halfway.
engine::Routine EventContainer::ShowHideDescriptionRoutine(float delay, bool playReverse) {
    if (delay > 0) co_await engine::WaitForSeconds(delay);
    if (engine::Button* b = eventButton.Get()) b->interactable = false;
    if (isDescriptionVisible) {
        if (engine::SlideTween* d = descriptionTween.Get()) {
            d->startDelay = 0;
            d->PlayReverse();
        }
        isDescriptionVisible = false;
    } else if (playReverse) {
        if (engine::SlideTween* d = descriptionTween.Get()) {
            d->startDelay = 0;
            d->PlayForward();
        }
        isDescriptionVisible = true;
    }
    co_await engine::WaitForSeconds(SlideTime(descriptionTween));
    // A card that was freed during the wait keeps its button off.
    if (engine::Button* b = eventButton.Get()) b->interactable = !isAvailable;
}

}  // namespace game
