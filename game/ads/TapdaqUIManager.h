// The two cross-promotion panels ("overall" and "category") over the game, and the start of the
// ad SDK: before its first frame it initialises the SDK through TapdaqManager and, once the SDK
// is ready, loads the large overall picture (2 s), a rewarded video (3 s later) and the large
// category picture (2 s later). The overall panel shows in MAINMENU and hides in every other
// mode. The last manager created is Instance.
#pragma once
#include "engine/core/ClassSlot.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/ads/AdTypes.h"
#include "game/core/GameState.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

class TapdaqManager;

class TapdaqUIManager : public engine::Component {
public:
    static inline engine::ClassSlot<TapdaqUIManager> Instance;

    engine::Ref<engine::Image> overallImage;
    engine::Ref<engine::Image> categoryImage;
    engine::Ref<engine::GameObject> overallPanel;
    engine::Ref<engine::GameObject> categoryPanel;
    engine::Ref<TapdaqManager> tapdaqManager;
    bool HiddenOverall = true;
    bool HiddenCategory = true;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void ShowOverAll();
    void HideOverAll();
    void ShowCategory();
    void HideCategory();
    void LoadInterstitialAd();
    void RequestRewardedAd();
    void InitializeTapdaq(bool consent);

    // Panel buttons.
    void GetitNowOverall();
    void GetitNowCategory();
    void CancelCategory();

private:
    void OnStateChange(GameState state);
    void OnTapdaqReady();
    void OnAdAvailable(AdTypes type, AdSizes size);
    engine::Routine LoadAdsOnStart();
    TapdaqManager* Tapdaq();

    engine::EventToken stateToken_ = 0;
};

}  // namespace game
