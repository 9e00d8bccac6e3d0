/*
 * Switches the two cross-promotion panels and passes ad requests on to TapdaqManager. Each request
 * fetches that manager through Tapdaq() and does nothing when it gets null. Start hands two
 * callbacks to InitTapdaq; the ready one launches the timed loads, the other only logs. Game state
 * changes drive the overall panel between OnEnable and OnDisable, while the category panel waits
 * for explicit calls.
 */
#include "game/ads/TapdaqUIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/ads/TapdaqManager.h"
#include "game/core/GameManager.h"

namespace game {

void TapdaqUIManager::Awake() { Instance = this; }

void TapdaqUIManager::OnEnable() {
    stateToken_ = GameManager::onStateChange.Subscribe([this](GameState s) { OnStateChange(s); });
}

void TapdaqUIManager::OnDisable() {
    GameManager::onStateChange.Unsubscribe(stateToken_);
    stateToken_ = 0;
}

void TapdaqUIManager::Start() { InitializeTapdaq(true); }

// Looks the manager up on first use and keeps it in a Ref. While the Ref is empty each call tries
// again, so a manager that registers late is still found.
TapdaqManager* TapdaqUIManager::Tapdaq() {
    if (!tapdaqManager) tapdaqManager = TapdaqManager::Instance.Get();
    return tapdaqManager.Get();
}

void TapdaqUIManager::InitializeTapdaq(bool /*consent: the SDK asks for none here*/) {
    TapdaqManager* tapdaq = Tapdaq();
    if (!tapdaq) return;
    // The callbacks may run after this component is gone, so they hold a Ref and check it instead
    // of capturing a bare pointer.
    engine::Ref<TapdaqUIManager> self(this);
    tapdaq->InitTapdaq(
        [self](AdTypes type, AdSizes size) {
            if (TapdaqUIManager* ui = self.Get()) ui->OnAdAvailable(type, size);
        },
        [self] {
            if (TapdaqUIManager* ui = self.Get()) ui->OnTapdaqReady();
        });
}

void TapdaqUIManager::OnAdAvailable(AdTypes type, AdSizes size) {
    engine::Log::Info(std::string("QZ >> CP Available: ") + AdTypeName(type) + " Size:" + AdSizeName(size));
}

void TapdaqUIManager::OnTapdaqReady() { StartRoutine(LoadAdsOnStart()); }

// The waits add up: the steps run about 2, 5 and 7 seconds after the routine starts. The manager
// is fetched again after each wait because it may have changed meanwhile.
engine::Routine TapdaqUIManager::LoadAdsOnStart() {
    co_await engine::WaitForSeconds(2);
    if (TapdaqManager* t = Tapdaq()) t->LoadCrossPromotion(AdTypes::CPOverAll, AdSizes::Large);
    co_await engine::WaitForSeconds(3);
    RequestRewardedAd();
    co_await engine::WaitForSeconds(2);
    if (TapdaqManager* t = Tapdaq()) t->LoadCrossPromotion(AdTypes::CPCategory, AdSizes::Large);
}

void TapdaqUIManager::OnStateChange(GameState state) {
    if (state == GameState::MAINMENU) ShowOverAll();
    else HideOverAll();
}

void TapdaqUIManager::ShowOverAll() {
    // The picture is set before the panel is activated. Without a manager the panel still opens,
    // with whatever picture it already holds.
    if (TapdaqManager* t = Tapdaq()) t->ShowCrosspromotionAd(overallImage.Get(), AdTypes::CPOverAll, AdSizes::Large);
    if (engine::GameObject* p = overallPanel.Get()) p->SetActive(true);
    HiddenOverall = false;
}

void TapdaqUIManager::HideOverAll() {
    if (engine::GameObject* p = overallPanel.Get()) p->SetActive(false);
    HiddenOverall = true;
}

void TapdaqUIManager::ShowCategory() {
    if (TapdaqManager* t = Tapdaq()) t->ShowCrosspromotionAd(categoryImage.Get(), AdTypes::CPCategory, AdSizes::Large);
    if (engine::GameObject* p = categoryPanel.Get()) p->SetActive(true);
    HiddenCategory = false;
}

void TapdaqUIManager::HideCategory() {
    engine::GameObject* p = categoryPanel.Get();
    // HiddenCategory changes only when an active panel is really closed, whereas HideOverAll sets
    // its flag regardless.
    if (!p || !p->activeSelf()) return;
    p->SetActive(false);
    HiddenCategory = true;
}

void TapdaqUIManager::LoadInterstitialAd() {
    if (TapdaqManager* t = Tapdaq(); t && !t->IsInterstitialAdLoaded) t->LoadInterstitial();
}

void TapdaqUIManager::RequestRewardedAd() {
    if (TapdaqManager* t = Tapdaq(); t && !t->IsRewardedAdReady()) t->LoadRewardedVideo();
}

void TapdaqUIManager::GetitNowOverall() {
    if (TapdaqManager* t = Tapdaq()) t->CrosspromotionAction("GetItNow", AdTypes::CPOverAll);
}

void TapdaqUIManager::GetitNowCategory() {
    if (TapdaqManager* t = Tapdaq()) t->CrosspromotionAction("GetItNow", AdTypes::CPCategory);
}

void TapdaqUIManager::CancelCategory() { HideCategory(); }

}  // namespace game
