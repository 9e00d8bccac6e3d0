/*
 * Turns a chosen activity or job into play by finding the table entry with the same name, and
 * brings its end back to payment. CheckCurrentActivity finds the entry, and OnActivityStart stores
 * the row's callback, switches the mode, opens the menu and raises the start events. The end
 * arrives at OnActionComplete, from a menu's callback or through MarkActivityComplete, and goes to
 * the row still showing the activity or else to the stored callback. A job goes from
 * CheckCurrentJob to OnJobStartAction, which prepares its mini-game behind the loading overlay;
 * AddJobReward later pays from the job and stars kept in the members.
 */
#include "game/activities/ActivityActionManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/storage/Prefs.h"
#include "game/activities/ActivityContainer.h"
#include "game/activities/ActivityLoading.h"
#include "game/activities/ActivityManager.h"
#include "game/activities/ActivityMenuSystem.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/GAManager.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/core/Reach.h"
#include "game/core/Seams.h"
#include "game/stats/PlayerStatsManager.h"
#include "game/stats/SpeedUpActivity.h"
#include "game/stats/UserPrefs.h"

namespace game {
namespace {
std::string Upper(std::string s) {
    // toupper is undefined for negative values, so each character goes through unsigned char
    // first.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

void SetState(GameState state) {
    if (GameManager* gm = Reach(GameManager::Instance)) gm->SetGameState(state);
}

// Accepts null so that a failed load can be passed straight in. The cast goes sideways from
// component to interface, and the first component that implements it wins.
MiniGameInterface* InterfaceOf(engine::GameObject* go) {
    if (!go) return nullptr;
    for (const auto& c : go->components())
        if (auto* mg = dynamic_cast<MiniGameInterface*>(c.get())) return mg;
    return nullptr;
}

// The row that shows the started activity, or nothing when its widget now shows another one.
ActivityContainer* RowShowing(std::int32_t activityId) {
    ActivityManager* catalogue = Reach(ActivityManager::Instance);
    ActivityContainer* row = catalogue ? catalogue->GetActivityContainer(activityId) : nullptr;
    // Rows are reused, so the row found by id must also be showing that id now; a row without an
    // activity counts as none.
    return row && row->activity && row->activity->Id == activityId ? row : nullptr;
}

// Back to normal speed if a speed-up is in force (a scene without the speed-up has none).
void EndSpeedUp() {
    SpeedUpActivity* speedUp = SpeedUpActivity::Instance.Get();
    if (speedUp && speedUp->isFast()) speedUp->NormalSpeed();
}
}  // namespace

void ActivityActionManager::Awake() {
    Instance = this;
    // The hook reads ActionName at each call, so it follows later starts. It holds a bare pointer
    // to this object, which is why OnDestroy has to clear it.
    Seams::actionName = [this] { return ActionName; };
}

void ActivityActionManager::OnDestroy() {
    // If another launcher has taken the slot since, the slot and the hook belong to that one and
    // must stay.
    if (Instance.Get() == this) {
        Instance = nullptr;
        Seams::actionName = nullptr;
    }
}

ActivityCompleteCallback ActivityActionManager::CompletionCallback() {
    // The callback may outlive the launcher, so it holds a Ref and looks the launcher up when
    // called; an end that finds none is dropped.
    engine::Ref<ActivityActionManager> self(this);
    return [self](float ratio, const std::string& detail, bool isCanceled) {
        if (ActivityActionManager* launcher = self.Get()) launcher->OnActionComplete(ratio, detail, isCanceled);
    };
}

void ActivityActionManager::CheckCurrentActivity(const std::shared_ptr<Activities>& activity,
                                                 RowCallback OnActionComplete) {
    if (!activity) return;
    currentActivityId = activity->Id;
    ActionName = activity->ActivityName;
    const std::string wanted = Upper(activity->ActivityName);
    for (const ActivityActions& entry : allActivityActions) {
        // The whole name has to match apart from letter case, and the first matching entry is the
        // one followed.
        if (Upper(entry.Name) != wanted) continue;
        EndSpeedUp();
        if (IsPlayerBusy()) {
            engine::Log::Info("Player Is Busy");
            return;
        }
        // Set before the start, because OnActivityStart can end the activity at once as cancelled
        // and OnActionComplete reads this member.
        currentActivity_ = activity;
        OnActivityStart(entry, std::move(OnActionComplete));
        return;
    }
    engine::Log::Error("Activity Not Found : " + activity->ActivityName);
}

void ActivityActionManager::OnActivityStart(const ActivityActions& action, RowCallback callback) {
    // Stored before the mode, menu or events run, so an end raised by one of them finds this
    // activity's callback and not the previous one.
    OnActionCompleteCallback = std::move(callback);
    if (action.canChangeState) SetState(action.state);
    bool menuMissing = false;
    if (action.openMenu) {
        // With customPath the menu name is already a full resource path. Otherwise the folder goes
        // in front: "ActivityComplete" becomes "ActivityMenusSystem/ActivityComplete".
        const std::string path = action.customPath ? action.menuName : ActivityMenuSystemFolder + action.menuName;
        const engine::Template* tmpl = engine::Resources::Load(path);
        engine::GameObject* menu = tmpl ? engine::Instantiate(tmpl, nullptr) : nullptr;
        if (MiniGameInterface* mg = InterfaceOf(menu)) {
            mg->OnActivityDone(CompletionCallback());
        } else {
            engine::Log::Error("MiniGame Not Found : " + path);
            menuMissing = true;
        }
    }
    // Listeners to the shared event hear of the start before the entry's own bindings run.
    onActionStart.Invoke(&action);
    Raise(action.onActionStart);
    // A menu activity whose game is missing has nothing left that could end it: without this the
    // mother would stay busy for the rest of the run. It ends as cancelled (nothing is paid).
    if (menuMissing && !action.movePlayerToTarget && action.onActionStart.empty() &&
        action.onReachedDestination.empty()) {
        engine::Log::Warning("Activity " + action.Name + " has no game to play; it is cancelled");
        // Going through OnActionComplete raises the end event to match the start event above and
        // clears the content event's mark; the ratio of 1 is not used for a cancelled end.
        OnActionComplete(1.0f, "", true);
    }
}

// Only the latest request counts: a call with 5 followed by one with 2, before the first has
// fired, leaves just the wait of 2.
void ActivityActionManager::MarkActivityComplete(float delay) {
    CancelInvoke("MarkActivityComplete");
    Invoke("MarkActivityComplete", delay, [this] { MarkActivityComplete(); });
}

// Opens the completion screen and leaves payment to the callback given to it. If the template or
// its ActivityMenuSystem is missing, the activity completes at once with multiplier 1 and no
// detail, so it still pays its own values.
void ActivityActionManager::MarkActivityComplete() {
    EndSpeedUp();
    const engine::Template* tmpl = engine::Resources::Load(activityCompletePath);
    engine::GameObject* menu = tmpl ? engine::Instantiate(tmpl, nullptr) : nullptr;
    ActivityMenuSystem* host = menu ? menu->GetComponent<ActivityMenuSystem>() : nullptr;
    if (!host) {
        if (menu) engine::World::Current()->Destroy(menu);
        OnActionComplete(1.0f, "", false);
        return;
    }
    // Has to come before the next line, which writes through completionData.
    host->InitializeCompletionData();
    if (currentActivity_) host->completionData->selectionDetail = currentActivity_->ActivityName;
    host->OnActivityDone(CompletionCallback());
}

// Both kinds of end raise the end event first. A cancelled one then returns before the rating
// prompt and the payment.
void ActivityActionManager::OnActionComplete(float multiplier, const std::string& detail, bool isCanceled) {
    onActionEnd.Invoke(nullptr);
    if (isCanceled) {
        if (ActivityContainer* row = RowShowing(currentActivityId)) {
            row->OnActivityCancelled();
        } else if (currentActivity_) {
            engine::Log::Info("Activity Cancelled: " + currentActivity_->ActivityName);
            // No row shows the activity any more, so its event mark is cleared here from the
            // activity the launcher kept; an id of 0 or less means it has no event.
            if (currentActivity_->EventId > 0) Seams::SetEventHappening(currentActivity_->EventId, false);
        }
        return;
    }
    if (UserPrefs::showRateUs) ShowRateUsPanel();
    if (!OnActionCompleteCallback) return;
    // The row pays what it shows, which RowShowing has just matched to the current id.
    if (ActivityContainer* row = RowShowing(currentActivityId)) row->OnActivityCompletion(multiplier, detail);
    else OnActionCompleteCallback(multiplier, detail);  // the row's widget was reused meanwhile
}

// Lets the prompt through on the fourth counted completion: counts 1 to 3 return, 4 passes and
// resets to 0. Completions before the tutorial's end are not counted, nor are those of "Casino".
void ActivityActionManager::ShowRateUsPanel() {
    if (currentActivity_ && currentActivity_->ActivityName == "Casino") return;
    if (UserPrefs::isTutorialFinished) ++feedBackCount;
    if (feedBackCount <= 3) return;
    // The prompt gives way when a video ad is loaded and at least three activities have been
    // counted by the ads manager. The count is not reset here, so the next completion tries again.
    if (const AdsManager* ads = Reach(AdsManager::Instance);
        ads && ads->activityShowCount >= 3 && ads->isvideoAdLoaded())
        return;
    feedBackCount = 0;
    SetState(GameState::ENJOYING);
}

void ActivityActionManager::CallPlayerAction(const std::string& actionName) { Seams::CallPlayerAction(actionName); }

void ActivityActionManager::CheckCurrentJob(const Jobs& job, JobCallback OnJobSuccess, JobCallback OnJobFail) {
    // Kept as a copy, since AddJobReward reads the reward and type long after this call has
    // returned.
    currentJob_ = job;
    ActionName = job.JobType;
    const std::string wanted = Upper(job.JobType);
    for (const JobActions& entry : allJobs) {
        if (Upper(entry.JobName) != wanted) continue;
        if (IsPlayerBusy()) {
            engine::Log::Info("Player Is Busy");
            return;
        }
        EndSpeedUp();
        // The level to play is one past those finished: a count of 0 gives level 1, a count of 4
        // gives level 5.
        levelNo = job.CompletionCount + 1;
        engine::Log::Info("JobStarted : " + job.JobType + "levelNo" + std::to_string(levelNo));
        OnJobStartAction(entry, std::move(OnJobSuccess), std::move(OnJobFail));
        return;
    }
    engine::Log::Error("Job not Found : " + job.JobType);
}

void ActivityActionManager::OnJobStartAction(const JobActions& action, JobCallback OnJobSuccess,
                                             JobCallback OnJobFail) {
    if (action.canChangeState) SetState(action.state);
    if (!action.openMiniGame) return;
    if (engine::GameObject* overlay = InstantiateLoading())
        if (auto* loading = overlay->GetComponent<ActivityLoading>())
            loading->OnComplete = [this] { EnableJobJobOject(); };
    const engine::Template* tmpl = engine::Resources::Load(MiniGameFolder + action.miniGameName);
    engine::GameObject* game = tmpl ? engine::Instantiate(tmpl, nullptr) : nullptr;
    MiniGameInterface* mg = InterfaceOf(game);
    if (!mg) {
        if (game) engine::World::Current()->Destroy(game);
        engine::Log::Error("MiniGame Not Found : " + action.miniGameName);
        return;
    }
    // Cleared for each new game so that stars from an earlier job cannot be paid again.
    jobStars = 0;
    currentJobObject = game;
    mg->OnJobDone(std::move(OnJobSuccess), std::move(OnJobFail));
    // The game waits inactive, with its callbacks already attached, until the overlay's completion
    // calls EnableJobJobOject.
    game->SetActive(false);
}

void ActivityActionManager::AddJobReward() {
    // Paid and no longer owed in one save.
    const auto saveOnce = engine::Prefs::Player().HoldFlushes();
    UserPrefs::TakeOwedJobReward();
    // Three stars with a reward of 50 pay 150 coins; no stars pay no coins, though experience is
    // still given below.
    const std::int32_t coins = jobStars * currentJob_.Reward;
    if (GAManager* ga = Reach(GAManager::Instance))
        ga->LogResourceEvent(false, GAManager::CurrencyType::Coins, static_cast<float>(coins), GAManager::ItemType::Job,
                             currentJob_.JobType);
    if (PlayerStatsManager* stats = Reach(PlayerStatsManager::Instance)) {
        stats->IncreaseDecreaseCoins(coins);
        // The amount drawn last; a job finished before any activity drew one gets a fresh draw,
        // so it never pays nothing.
        stats->IncreaseXp(Constants::xpOnActivityComplete > 0 ? Constants::xpOnActivityComplete
                                                              : Constants::XPOnActivityComplete());
    }
}

void ActivityActionManager::EnableJobJobOject() {
    // The Ref gives nothing if the game has gone in the meantime, and the call then does nothing.
    if (engine::GameObject* game = currentJobObject.Get()) game->SetActive(true);
}

engine::GameObject* ActivityActionManager::InstantiateLoading() {
    const engine::Template* tmpl = engine::Resources::Load(LoadingMenuPath);
    if (!tmpl) {
        engine::Log::Error("Loading overlay not found : " + std::string(LoadingMenuPath));
        return nullptr;
    }
    return engine::Instantiate(tmpl, nullptr);
}

}  // namespace game
