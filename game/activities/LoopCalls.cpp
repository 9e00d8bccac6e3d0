#include "game/activities/LoopCalls.h"

#include "game/ads/AdsManager.h"
#include "game/core/Seams.h"
#include "game/stats/UserPrefs.h"

namespace game {

void LoopCalls::UpdateOpenedPanels() {}
void LoopCalls::ModifyActiveEventsCount(ActivityType, std::int32_t) {}
bool LoopCalls::OnTaskButtonClick(const std::string&, bool) { return false; }
void LoopCalls::DisableActiveTaskPanel() {}
void LoopCalls::OnClickBtn(const std::string&) {}
void LoopCalls::ModifyActiveJobsCount() {}
void LoopCalls::ActivateEventsTutorial() {}
void LoopCalls::DeactivateEventsTutorial() {
    UserPrefs::isEventsTutorialFinished = true;
    UserPrefs::Save();
}
void LoopCalls::EnableHud(bool) {}
void LoopCalls::TutorialNext() {}
void LoopCalls::NormalSpeed() {}

std::int32_t LoopCalls::ActivityShowCount() {
    AdsManager* ads = AdsManager::Instance;
    return ads ? ads->activityShowCount : 0;
}
void LoopCalls::SetActivityShowCount(std::int32_t count) {
    if (AdsManager* ads = AdsManager::Instance) ads->activityShowCount = count;
}
bool LoopCalls::IsVideoAdLoaded() {
    AdsManager* ads = AdsManager::Instance;
    return ads && ads->isvideoAdLoaded();
}
void LoopCalls::ShowRewardedVideoForActivityPopup() {
    if (AdsManager* ads = AdsManager::Instance) ads->ShowRewardedVideo(RewardType::ActivityDetailPopup);
}
void LoopCalls::ShowCPOnLevelEnd() {
    if (AdsManager* ads = AdsManager::Instance) ads->ShowCPOnLevelEnd();
}
void LoopCalls::HideCP() {
    if (AdsManager* ads = AdsManager::Instance) ads->HideCP();
}
void LoopCalls::ShowAdOnActivityComplete() {
    if (AdsManager* ads = AdsManager::Instance) ads->ShowAdOnActivityComplete();
    else if (Seams::showAdOnActivityComplete) Seams::showAdOnActivityComplete();
}
engine::EventToken LoopCalls::SubscribeActivityPopupReward(std::function<void()> onReward) {
    return AdsManager::rewardUser.Subscribe([onReward = std::move(onReward)](RewardType reward) {
        if (reward == RewardType::ActivityDetailPopup) onReward();
    });
}
void LoopCalls::UnsubscribeReward(engine::EventToken token) {
    if (token) AdsManager::rewardUser.Unsubscribe(token);
}
void LoopCalls::StartSittingActivity() {}
void LoopCalls::StopSittingActivity() {}

}  // namespace game
