#include "game/activities/LoopCalls.h"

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

namespace {
std::int32_t g_activityShowCount = 0;
}
std::int32_t LoopCalls::ActivityShowCount() { return g_activityShowCount; }
void LoopCalls::SetActivityShowCount(std::int32_t count) { g_activityShowCount = count; }
bool LoopCalls::IsVideoAdLoaded() { return false; }
void LoopCalls::ShowRewardedVideoForActivityPopup() {}
void LoopCalls::ShowCPOnLevelEnd() {}
void LoopCalls::HideCP() {}
void LoopCalls::ShowAdOnActivityComplete() {
    if (Seams::showAdOnActivityComplete) Seams::showAdOnActivityComplete();
}
engine::EventToken LoopCalls::SubscribeActivityPopupReward(std::function<void()>) { return 0; }
void LoopCalls::UnsubscribeReward(engine::EventToken) {}
void LoopCalls::StartSittingActivity() {}
void LoopCalls::StopSittingActivity() {}

}  // namespace game
