/*
 * Decides which ad a reward request gets and turns the ad's close into the reward broadcast.
 * ShowRewardedVideo remembers the kind asked for and hands the ad layer a callback; when the ad
 * closes, RewardVideoShown broadcasts that kind and asks for the next video. Awake claims Instance
 * and installs the Seams hook, and only the manager that did so persists across scenes and removes
 * the hook. The cross-promotion methods alternate between two panels and hide them.
 */
#include "game/ads/AdsManager.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/ads/TapdaqManager.h"
#include "game/ads/TapdaqUIManager.h"
#include "game/analytics/GAManager.h"
#include "game/core/GameManager.h"
#include "game/core/Reach.h"
#include "game/core/Seams.h"
#include "game/stats/UserPrefs.h"

namespace game {
namespace {
// rewardUser is static and outlives a world, so listeners left from the old one are dropped here.
// The comma expression only gives the registration a value to initialise.
const bool teardownRegistered = (engine::OnWorldTeardown([] { AdsManager::rewardUser.Clear(); }), true);

float Now() { return static_cast<float>(engine::Time::unscaledTime()); }
}  // namespace

bool AdsManager::isvideoAdLoaded() const {
    TapdaqManager* t = TapdaqManager::Instance;
    return t && (t->IsVideoAdLoaded || t->IsInterstitialAdLoaded);
}

// A duplicate leaves before registered_ is set, so its Start and OnDestroy do nothing and the
// first manager's hook stays in place.
void AdsManager::Awake() {
    if (Instance && Instance.Get() != this) {
        engine::World::Current()->Destroy(gameObject());
        return;
    }
    Instance = this;
    registered_ = true;
    engine::Ref<AdsManager> self(this);
    Seams::showAdOnActivityComplete = [self] {
        if (AdsManager* m = self.Get()) m->ShowAdOnActivityComplete();
    };
}

void AdsManager::Start() {
    if (registered_) engine::World::Current()->DontDestroyOnLoad(gameObject());
}

void AdsManager::OnDestroy() {
    if (registered_) Seams::showAdOnActivityComplete = nullptr;
}

void AdsManager::ShowRewardedVideo(RewardType kind) {
    if (UserPrefs::isAmazonBuild) return;
    rewardType = kind;
    TapdaqManager* tapdaq = TapdaqManager::Instance;
    engine::Ref<AdsManager> self(this);
    auto closed = [self] {
        if (AdsManager* m = self.Get()) m->RewardVideoShown();
    };
    if (tapdaq->IsRewardedAdReady()) {
        SendrAdShowDesignTime();
        tapdaq->ShowRewardedVideo(closed);
    } else if (tapdaq->IsVideoAdLoaded) {
        SendrAdShowDesignTime();
        tapdaq->ShowVideo(closed);
    } else if (tapdaq->IsInterstitialAdLoaded) {
        SendrAdShowDesignTime();
        tapdaq->ShowInterstitial(closed);
    } else {
        if (GameManager* gm = Reach(GameManager::Instance)) gm->SetGameState(GameState::NO_ADS_AVAILABLE);
        LoadRewardedVideo();
        engine::Log::Info("No Ads Available : Rewarded Video");
    }
}

void AdsManager::SendrAdShowDesignTime() {
    const float now = Now();
    // Whole minutes, rounded to nearest: 100 seconds is sent as 2, 20 seconds as 0.
    const long minutes = std::lround((now - rewardRequestTime) / 60.0f);
    if (GAManager* ga = Reach(GAManager::Instance)) ga->LogDesignEvent("rAdShowTime:" + std::to_string(minutes));
    rewardRequestTime = now;
}

void AdsManager::RewardVideoShown() {
    if (UserPrefs::isAmazonBuild) return;
    rewardUser.Invoke(rewardType);
    LoadRewardedVideo();
}

void AdsManager::LoadRewardedVideo() {
    // Stamped here only while still unset; after a show the stamp comes from
    // SendrAdShowDesignTime.
    if (rewardRequestTime == -1) rewardRequestTime = Now();
    TapdaqManager* tapdaq = TapdaqManager::Instance;
    if (tapdaq->IsRewardedAdReady()) return;
    engine::Log::Info("Load Rewarded Video");
    tapdaq->LoadAd(AdTypes::Rewarded);
}

void AdsManager::ShowCPOnLevelEnd() {
    TapdaqUIManager* ui = Reach(TapdaqUIManager::Instance);
    // The flag starts false, so successive calls show overall, category, overall; it flips even
    // without a UI manager.
    if (showCategoryCP) {
        showCategoryCP = false;
        if (ui) ui->ShowCategory();
    } else {
        showCategoryCP = true;
        if (ui) ui->ShowOverAll();
    }
}

void AdsManager::HideCP() {
    if (TapdaqUIManager* ui = Reach(TapdaqUIManager::Instance)) {
        ui->HideOverAll();
        ui->HideCategory();
    }
}

void AdsManager::ShowAdOnActivityComplete() {
    if (activityShowCount >= showAdAfterActivity) activityShowCount = 0;
}

}  // namespace game
