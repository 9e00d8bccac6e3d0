/*
 * Carries a puzzle's result back to the job that started it. OnJobDone stores the two callbacks;
 * later OnJobComplete or OnJobFailed passes the reported_ gate, hands the stars to the launcher,
 * runs its callback and puts up the loading overlay. The overlay's OnComplete, or a failure to set
 * the overlay up, leads to CloseDialog, which destroys the screen. The callbacks must be stored
 * before the end is reported, since an empty one is skipped silently.
 */
#include "game/minigames/match3/Match3MiniGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/activities/ActivityActionManager.h"
#include "game/activities/ActivityLoading.h"
#include "game/core/GameManager.h"
#include "game/core/Reach.h"
#include "game/core/Seams.h"
#include "game/stats/UserPrefs.h"

namespace game {

void Match3MiniGame::Awake() {
    Instance = this;
    levelTargets.clear();
    if (ActivityActionManager* launcher = Reach(ActivityActionManager::Instance))
        JobName = launcher->currentJob().JobType;
    // The lambda captures this and copies the list at each call, so names added later by
    // SetLevelGoals are seen too; OnDestroy has to unhook it.
    Seams::levelTargets = [this] { return levelTargets; };
}

void Match3MiniGame::OnDestroy() {
    // If another instance has since taken over in Awake, its registration and hook are left in
    // place.
    if (Instance.Get() == this) {
        Instance = nullptr;
        Seams::levelTargets = nullptr;
    }
}

void Match3MiniGame::OnJobDone(JobCallback complete, JobCallback fail) {
    OnJobComelete = std::move(complete);
    OnJobFail = std::move(fail);
}

void Match3MiniGame::OnActivityDone(ActivityCompleteCallback) {
    engine::Log::Error("Match3MiniGame plays jobs only; an activity cannot report through it");
}

void Match3MiniGame::SetLevelGoals(const std::vector<engine::match3::Goal>& goals) {
    for (const engine::match3::Goal& goal : goals)
        if (std::string name = goal.TargetName(); !name.empty()) levelTargets.push_back(name);
}

void Match3MiniGame::OnJobComplete() {
    if (reported_) return;  // one report per dialog, whichever control asks twice
    reported_ = true;
    UserPrefs::jobsDoneCount += 1;
    UserPrefs::Save();
    // The stars go over before the callback runs, so the callback can already read them from the
    // launcher.
    if (ActivityActionManager* launcher = Reach(ActivityActionManager::Instance)) launcher->jobStars = stars;
    if (OnJobComelete) OnJobComelete();
    ShowLoadingScreen(true);
}

void Match3MiniGame::OnJobFailed() {
    if (reported_) return;
    reported_ = true;
    if (ActivityActionManager* launcher = Reach(ActivityActionManager::Instance)) launcher->jobStars = 0;
    if (OnJobFail) OnJobFail();
    // A lost level pays nothing: the overlay is not a paying one.
    ShowLoadingScreen(false);
}

void Match3MiniGame::ShowLoadingScreen(bool jobReward) {
    const engine::Template* tmpl = engine::Resources::Load(LoadingMenuPath);
    if (!tmpl) {
        CloseDialog();
        return;
    }
    engine::GameObject* overlay = engine::Instantiate(tmpl, nullptr);
    auto* loading = overlay ? overlay->GetComponent<ActivityLoading>() : nullptr;
    if (!loading) {
        CloseDialog();
        return;
    }
    loading->jobReward = jobReward;
    // The overlay finishes later, so its callback goes through a Ref and checks it instead of
    // capturing this.
    engine::Ref<Match3MiniGame> self(this);
    loading->OnComplete = [self] {
        if (Match3MiniGame* game = self.Get()) game->CloseDialog();
    };
}

void Match3MiniGame::CloseDialog() {
    // The dialog's back action: the mode before the puzzle, then the screen goes.
    if (GameManager* gm = Reach(GameManager::Instance); gm && gm->currentState == GameState::MATCH3GAME)
        gm->OnClickBackButton();
    // Takes down the whole screen from its root, this component included, so it comes last.
    engine::World::Current()->Destroy(transform()->root()->gameObject());
}

}  // namespace game
