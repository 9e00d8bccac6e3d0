/*
 * Relays calls from the activity code to the HUD, the ads manager and the husband character, so
 * callers need not know those classes. The target is looked up anew on each call and no pointer is
 * kept, so calls may come before it exists or after it is gone. Without a target a call generally
 * does nothing, and queries answer false or 0; the two exceptions are commented below.
 */
#include "game/activities/LoopCalls.h"

#include "engine/core/World.h"

#include "game/ads/AdsManager.h"
#include "game/core/Seams.h"
#include "game/household/FamilyAI.h"
#include "game/hud/HUDManager.h"
#include "game/stats/UserPrefs.h"

namespace game {

namespace {
HUDManager* Hud() { return HUDManager::Instance; }
}  // namespace

void LoopCalls::UpdateOpenedPanels() {
    if (HUDManager* hud = Hud()) hud->UpdateOpenedPanels();
}
void LoopCalls::ModifyActiveEventsCount(ActivityType type, std::int32_t count) {
    if (HUDManager* hud = Hud()) hud->ModifyActiveEventsCount(type, count);
}
// False means either that there is no HUD or that the HUD refused the click; callers cannot tell
// the two apart.
bool LoopCalls::OnTaskButtonClick(const std::string& task, bool toggleMenu) {
    HUDManager* hud = Hud();
    return hud && hud->OnTaskButtonClick(task, toggleMenu);
}
void LoopCalls::DisableActiveTaskPanel() {
    if (HUDManager* hud = Hud()) hud->DisableActiveTaskPanel();
}
void LoopCalls::OnClickBtn(const std::string& btnName) {
    if (HUDManager* hud = Hud()) hud->OnClickBtn(btnName);
}
void LoopCalls::ModifyActiveJobsCount() {
    if (HUDManager* hud = Hud()) hud->ModifyActiveJobsCount();
}
void LoopCalls::ActivateEventsTutorial() {
    if (HUDManager* hud = Hud()) hud->ActivateEventsTutorial();
}
void LoopCalls::DeactivateEventsTutorial() {
    if (HUDManager* hud = Hud()) {
        hud->DeactivateEventsTutorial();
        return;
    }
    // Without a HUD the tutorial is still recorded as finished, and saved at once. With one, the
    // early return above leaves this to the HUD.
    UserPrefs::isEventsTutorialFinished = true;
    UserPrefs::Save();
}
void LoopCalls::EnableHud(bool isActive) {
    if (HUDManager* hud = Hud()) hud->EnableHud(isActive);
}
void LoopCalls::TutorialNext() {}
void LoopCalls::NormalSpeed() {}

std::int32_t LoopCalls::ActivityShowCount() {
    AdsManager* ads = AdsManager::Instance;
    return ads ? ads->activityShowCount : 0;
}
// Without an ads manager the count is dropped, and ActivityShowCount goes on returning 0.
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
    // The Seams hook is a stand-by used only when there is no ads manager, and it may be unset
    // itself.
    if (AdsManager* ads = AdsManager::Instance) ads->ShowAdOnActivityComplete();
    else if (Seams::showAdOnActivityComplete) Seams::showAdOnActivityComplete();
}
// rewardUser belongs to the class, so subscribing works without an ads manager instance. It
// reports rewards of every type, hence the filter. Keep the token and pass it to UnsubscribeReward
// before anything onReward uses is destroyed.
engine::EventToken LoopCalls::SubscribeActivityPopupReward(std::function<void()> onReward) {
    return AdsManager::rewardUser.Subscribe([onReward = std::move(onReward)](RewardType reward) {
        if (reward == RewardType::ActivityDetailPopup) onReward();
    });
}
void LoopCalls::UnsubscribeReward(engine::EventToken token) {
    // An empty token is ignored, so callers that never subscribed may call this too.
    if (token) AdsManager::rewardUser.Unsubscribe(token);
}
namespace {
// Searches the current world on every call and returns the first match, or null when there is no
// world or no husband in it. The cost grows with the number of family members, so it suits
// occasional calls rather than per-frame use.
FamilyAI* Husband() {
    engine::World* w = engine::World::Current();
    if (!w) return nullptr;
    for (FamilyAI* member : w->FindObjectsOfType<FamilyAI>())
        if (member->familyAIType == FamilyAI::FamilyAIType::Husband) return member;
    return nullptr;
}
}  // namespace

void LoopCalls::StartSittingActivity() {
    if (FamilyAI* husband = Husband()) husband->StartSittingActivty();
}
void LoopCalls::StopSittingActivity() {
    if (FamilyAI* husband = Husband()) husband->StopSittingActivity();
}

}  // namespace game
