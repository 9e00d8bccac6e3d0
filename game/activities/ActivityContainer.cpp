/*
 * Shows one activity in a reusable row, starts it from the row's button and pays it when it ends.
 * SetActivityData fills the widgets; StartActivity checks that the player is free and has the
 * energy, takes the energy and gives the launcher a callback holding the started activity. The end
 * comes back to CompleteStarted, which reads the amounts from the activity and the detail text,
 * and Pay passes them to the stats and the catalogue. The row may show another activity by then,
 * so these last steps work on the activity handed to them and not on the member.
 */
#include "game/activities/ActivityContainer.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/UiTypes.h"
#include "game/activities/ActivityActionManager.h"
#include "game/activities/ActivityManager.h"
#include "game/analytics/FBAnalyticsManager.h"
#include "game/analytics/GAManager.h"
#include "game/core/GameManager.h"
#include "game/core/IconsManager.h"
#include "game/core/Reach.h"
#include "game/core/Seams.h"
#include "game/stats/PlayerStatsManager.h"
#include "game/stats/UserPrefs.h"

namespace game {
namespace {
// Hides the text's parent, so whatever is grouped with the number goes too; a text without a
// parent hides itself. Sign "-" with amount 15 shows "-15", while 0 or a negative amount hides the
// group.
void ShowAmount(const engine::Ref<engine::Text>& text, const char* sign, std::int32_t amount) {
    engine::Text* t = text.Get();
    if (!t) return;
    engine::GameObject* group = t->transform()->parent() ? t->transform()->parent()->gameObject() : t->gameObject();
    if (amount > 0) {
        t->text = sign + std::to_string(amount);
        group->SetActive(true);
    } else {
        group->SetActive(false);
    }
}

// The codes are kept without their leading #; one that cannot be parsed gives white.
engine::Color Hex(const std::string& code) {
    auto c = engine::ParseHexColor("#" + code);
    return c ? *c : engine::Colors::White;
}

// Rounds down, also below zero: 7.5 gives 7 and -7.5 gives -8, where a plain cast would give -7.
std::int32_t Floor(float v) { return static_cast<std::int32_t>(std::floor(v)); }
std::string CategoryName(const Activities& a) { return ActivityTypeName(static_cast<ActivityType>(a.ActivityType)); }
}  // namespace

void ActivityContainer::Awake() {
    if (engine::Button* b = startTaskButton.Get()) b->onClick.Subscribe([this] { StartActivity(); });
}

// Can be called again to reuse the row. A null activity leaves the widgets as they were, but
// StartActivity then does nothing.
void ActivityContainer::SetActivityData(std::int32_t index, std::shared_ptr<Activities> shown) {
    activityIndex = index;
    activity = std::move(shown);
    if (!activity) return;
    const Activities& a = *activity;
    gameObject()->name = a.ActivityName;  // the console reaches a row by its activity name
    if (engine::Text* h = headingText.Get()) {
        h->text = a.ActivityName;
        // Types 0, 1 and 2 are happiness, health and family; another type keeps the colour the
        // heading already had.
        switch (a.ActivityType) {
            case 0: h->color = Hex(happinessTextColorCode); break;
            case 1: h->color = Hex(healthTextColorCode); break;
            case 2: h->color = Hex(familyTextColorCode); break;
            default: break;
        }
        // The heading is made fully opaque whatever the parsed colour held.
        h->color.a = 1.0f;
    }
    if (engine::Text* d = descriptionText.Get()) d->text = a.Description;
    ShowAmount(familyText, "+", a.Family);
    ShowAmount(healthText, "+", a.Health);
    ShowAmount(happinessText, "+", a.Happiness);
    // Energy is what the activity costs, so it carries a minus where the others show gains.
    ShowAmount(energyText, "-", a.Energy);

    PlayerStatsManager* stats = Reach(PlayerStatsManager::Instance);
    // Without a stats manager the saved level decides. Reaching the required level is enough: with
    // 5 required, level 4 is locked and level 5 is not.
    const std::int32_t level = stats ? stats->level() : UserPrefs::level;
    const bool locked = level < a.RequiredLevel;
    if (engine::Button* b = startTaskButton.Get()) b->interactable = !locked;
    if (engine::GameObject* lock = lockedImage.Get()) lock->SetActive(locked);
    if (locked)
        if (engine::Text* u = unlockText.Get())
            u->text = "Requires Level " + std::to_string(a.RequiredLevel) + " to unlock";

    if (engine::Image* icon = iconImage.Get()) {
        if (IconsManager* icons = Reach(IconsManager::Instance)) icon->sprite = icons->GetActivityIcon(a.IconIndex);
        // With no sprite, or one without a width, the icon keeps its present size.
        if (icon->sprite && icon->sprite->width > 0) icon->SetNativeSize();
    }
    if (engine::GameObject* badge = videoIcon.Get()) badge->SetActive(a.WillShowRewardedVideo);
}

// StartActivity sets the mark, and completion or cancelling clears it, so a new way of ending an
// activity has to clear it too. An id of 0 or less means the activity belongs to no event.
void ActivityContainer::MarkEventHappening(const Activities& a, bool happening) {
    if (a.EventId <= 0) return;
    Seams::SetEventHappening(a.EventId, happening);
}

// The refusals all come before the event is marked and the energy taken, so a refused start costs
// nothing.
void ActivityContainer::StartActivity() {
    if (!activity) return;
    if (IsPlayerBusy()) {
        engine::Log::Info("Player Is Busy");
        Seams::DisableActiveTaskPanel();
        return;
    }
    PlayerStatsManager* stats = Reach(PlayerStatsManager::Instance);
    if (!stats) return;
    // Having exactly the cost is enough: 20 energy starts an activity that costs 20. With less,
    // the game switches to the energy mode instead.
    if (stats->energy() < activity->Energy) {
        if (GameManager* gm = Reach(GameManager::Instance)) gm->SetGameState(GameState::IMPROVEENERGY);
        return;
    }
    LogDesign(CategoryName(*activity) + ":" + WithoutBlanks(activity->ActivityName) + ":Start");
    // Marked before the launcher runs, because the launcher may cancel the activity within its
    // call and clear the mark; marking afterwards would leave it set.
    MarkEventHappening(*activity, true);
    if (!UserPrefs::isTutorialFinished) Seams::TutorialNext();
    engine::Log::Info("Activity " + std::to_string(activityIndex) + " Started!");
    // The cost is taken as a magnitude, so 15 and -15 both remove 15. It is spent at the start,
    // and OnActivityCancelled gives nothing back.
    stats->IncreaseDecreaseEnergy(-std::abs(activity->Energy));
    if (ActivityActionManager* launcher = Reach(ActivityActionManager::Instance))
        launcher->CheckCurrentActivity(
            activity, [this, started = activity](float m, const std::string& d) { CompleteStarted(started, m, d); });
    Seams::DisableActiveTaskPanel();
}

void ActivityContainer::GetDetail(const std::string& detail, float multiplier, float& coins, float& Family,
                                  float& Health, float& Happiness, float& XP) const {
    GetDetailFor(activity.get(), detail, multiplier, coins, Family, Health, Happiness, XP);
}

// Starts from the activity's own values, lets the detail text replace them, then scales the three
// stats but not coins or XP. With Health 10, Happiness 5, Family 0, multiplier 0.5 and
// "Health:20;Coins:50;XP:5", the result is Health 10, Happiness 2.5, Family 0, coins 50 and XP 5.
void ActivityContainer::GetDetailFor(const Activities* a, const std::string& detail, float multiplier, float& coins,
                                     float& Family, float& Health, float& Happiness, float& XP) {
    coins = 0;
    XP = 0;
    Health = a ? static_cast<float>(a->Health) : 0;
    Family = a ? static_cast<float>(a->Family) : 0;
    Happiness = a ? static_cast<float>(a->Happiness) : 0;
    std::size_t start = 0;
    while (start <= detail.size() && !detail.empty()) {
        std::size_t end = detail.find(';', start);
        // The last segment needs no semicolon after it: it runs to the end of the text, and start
        // then moves past the size and ends the loop.
        if (end == std::string::npos) end = detail.size();
        const std::string segment = detail.substr(start, end - start);
        const std::size_t colon = segment.find(':');
        if (colon != std::string::npos) {
            const std::string key = segment.substr(0, colon);
            const std::string number = segment.substr(colon + 1);
            char* stop = nullptr;
            const long value = std::strtol(number.c_str(), &stop, 10);
            // Everything after the colon must be read as a number, so "Health:5x" and "Health:"
            // are ignored.
            const bool parsed = !number.empty() && stop && *stop == '\0';
            // Zero counts as not given: "Health:0" leaves the activity's own Health in place. Keys
            // must match in letter case, unknown ones are skipped, and a repeated key takes its
            // last non-zero value.
            if (parsed && value != 0) {
                const auto v = static_cast<float>(value);
                if (key == "Health") Health = v;
                else if (key == "Happiness") Happiness = v;
                else if (key == "Family") Family = v;
                else if (key == "Coins") coins = v;
                else if (key == "XP") XP = v;
            }
        }
        start = end + 1;
    }
    Health *= multiplier;
    Family *= multiplier;
    Happiness *= multiplier;
}

// Completes whatever the row shows now, so the caller must know it is still the activity that
// ended; the launcher checks the id first.
void ActivityContainer::OnActivityCompletion(float multiplier, const std::string& detail) {
    CompleteStarted(activity, multiplier, detail);
}

void ActivityContainer::CompleteStarted(const std::shared_ptr<Activities>& started, float multiplier,
                                        const std::string& detail) {
    if (!started) return;
    // Held on purpose: the launcher may let go of the activity while this runs.
    const std::shared_ptr<Activities> a = started;  // NOLINT(performance-unnecessary-copy-initialization)
    const std::string blankFree = WithoutBlanks(a->ActivityName);
    LogDesign(CategoryName(*a) + ":" + blankFree + ":Complete");
    if (FBAnalyticsManager* fb = Reach(FBAnalyticsManager::Instance)) {
        switch (a->ActivityType) {
            case 0: fb->LogHappinessMissionCompleteEvent(blankFree); break;
            case 1: fb->LogHealthMissionCompleteEvent(blankFree); break;
            case 2: fb->LogFamilyMissionCompleteEvent(blankFree); break;
            default: break;
        }
    }
    // Ends the mark set by StartActivity before anything is paid.
    MarkEventHappening(*a, false);
    engine::Log::Info("Activity " + std::to_string(activityIndex) + " Completed!");
    float coins = 0, family = 0, health = 0, happiness = 0, xp = 0;
    GetDetailFor(a.get(), detail, multiplier, coins, family, health, happiness, xp);
    Pay(a, happiness, health, family, coins, xp);
}

// For amounts that are already worked out: it goes straight to payment, without the completion
// logging or the clearing of the event mark.
void ActivityContainer::OnActivityCompletion(float happiness, float health, float family, float coins, float XP) {
    Pay(activity, happiness, health, family, coins, XP);
}

void ActivityContainer::Pay(const std::shared_ptr<Activities>& row, float happiness, float health, float family,
                            float coins, float XP) {
    if (!row) return;
    // Hold the row: a HUD refresh during the payments may give this widget another activity.
    const std::shared_ptr<Activities> paid = row;  // NOLINT(performance-unnecessary-copy-initialization)
    // The payments and the completion's count reach the save together, before the database.
    const auto saveOnce = engine::Prefs::Player().HoldFlushes();
    PlayerStatsManager* stats = Reach(PlayerStatsManager::Instance);
    if (stats) {
        // Fractions left by the multiplier are rounded down here, so 2.5 pays 2.
        stats->IncreaseDecreaseHappiness(Floor(happiness));
        stats->IncreaseDecreaseHealth(Floor(health));
        stats->IncreaseDecreaseFamilyRelationShip(
            static_cast<PlayerStatsManager::FamilyRelationshipType>(paid->FamilyMember), Floor(family));
    }
    // Rounded once, so the logged amount and the paid amount agree. A negative amount, such as
    // -30, is logged with the flag set and lowers the coins.
    const std::int32_t coinAmount = Floor(coins);
    if (GAManager* ga = Reach(GAManager::Instance))
        ga->LogResourceEvent(coinAmount < 0, GAManager::CurrencyType::Coins, static_cast<float>(coinAmount),
                             GAManager::ItemType::Activity, paid->ActivityName);
    if (stats) {
        stats->IncreaseDecreaseCoins(coinAmount);
        stats->IncreaseXp(Floor(XP));
    }
    // The completion is counted even when there is no stats manager to pay into. It comes after
    // the payments and still within the held save.
    if (ActivityManager* catalogue = Reach(ActivityManager::Instance))
        catalogue->ActivityCompleted(static_cast<ActivityType>(paid->ActivityType), paid->Id);
}

// Clears the event mark and pays nothing.
void ActivityContainer::OnActivityCancelled() {
    if (!activity) return;
    engine::Log::Info("Activity Cancelled: " + activity->ActivityName);
    MarkEventHappening(*activity, false);
}

}  // namespace game
