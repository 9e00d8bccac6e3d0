/*
 * Shows timed progress and then hands control back to the host. Awake resets the bar and sets the
 * icon, Start picks the text, and Update advances fillAmount and redraws through ShowFill.
 * fillAmount stays the linear progress; the curve affects only what is drawn, so easing does not
 * alter the duration.
 */
#include "game/activities/ActivityProgressFillPanel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/activities/ActivityActionManager.h"
#include "game/activities/ActivityMenuSystem.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"
#include "game/core/IconsManager.h"
#include "game/core/Reach.h"

namespace game {

void ActivityProgressFillPanel::Awake() {
    isDone = false;
    fillAmount = 0;
    ActivityActionManager* launcher = Reach(ActivityActionManager::Instance);
    const auto activity = launcher ? launcher->currentActivity() : nullptr;
    if (engine::Image* i = icon.Get())
        if (IconsManager* icons = Reach(IconsManager::Instance); icons && activity)
            i->sprite = icons->GetActivityIcon(activity->IconIndex);
    if (engine::Image* f = progressFill.Get()) f->fillAmount = 0;
    if (engine::Text* t = progressText.Get()) t->text = "0 %";
}

void ActivityProgressFillPanel::Start() {
    if (SoundManager* sound = Reach(SoundManager::Instance)) sound->PlaySoundEffects(SoundNames::ACTIVITYPROGRESS);
    ActivityActionManager* launcher = Reach(ActivityActionManager::Instance);
    const auto activity = launcher ? launcher->currentActivity() : nullptr;
    const std::string name = activity ? activity->ActivityName : "";
    if (name == "Public library") {
        if (engine::Text* d = detailText.Get()) d->gameObject()->SetActive(false);
        if (engine::Text* l = libraryText.Get()) l->gameObject()->SetActive(true);
        // The column must be 0 or 1, as each shelf has two quotations.
        const int column = engine::Random::Range(0, 2);
        ActivityMenuSystem* host = menuSystem.Get();
        // selectionDetail starts out as the activity's name, so until a shelf is chosen it matches
        // none of the three, row stays -1 and the label keeps its text.
        const std::string shelf = host && host->completionData ? host->completionData->selectionDetail : "";
        int row = -1;
        if (shelf == "History") row = 0;
        else if (shelf == "Literature") row = 1;
        else if (shelf == "Science") row = 2;
        if (row >= 0)
            if (engine::Text* l = libraryText.Get())
                l->text = libraryTexts[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    } else if (engine::Text* d = detailText.Get()) {
        // An activity without an entry in the table shows its own name.
        auto it = Constants::activityProgressBarText.find(name);
        d->text = it != Constants::activityProgressBarText.end() ? it->second : name;
    }
}

void ActivityProgressFillPanel::ShowFill() {
    const float fill = timeCurve ? timeCurve(fillAmount) : fillAmount;
    if (engine::Image* f = progressFill.Get()) f->fillAmount = fill;
    // Rounds to the nearest whole percent: a fill of 0.456 reads "46 %".
    if (engine::Text* t = progressText.Get())
        t->text = std::to_string(static_cast<int>(std::lround(static_cast<double>(fill) * 100.0))) + " %";
}

void ActivityProgressFillPanel::Update() {
    if (isDone) return;
    if (fillAmount < 1.0f) {
        // At 0.4 per second a 0.05 s frame adds 0.02. The cap turns 0.99 + 0.02 into exactly 1, so
        // the curve is not given more than 1.
        fillAmount = std::min(1.0f, fillAmount + engine::Time::deltaTime() * 0.4f);
        ShowFill();
    }
    if (fillAmount >= 1.0f) {
        // Set at once, so the frames during the one-second wait do not schedule Next again.
        isDone = true;
        Invoke("Next", 1.0f, [this] { Next(); });
    }
}

void ActivityProgressFillPanel::Next() {
    // The host may have been destroyed during the wait; then nothing happens.
    if (ActivityMenuSystem* host = menuSystem.Get()) host->Next(0);
}

}  // namespace game
