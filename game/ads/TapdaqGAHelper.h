// Every step of the ad wrapper as an analytics design event ("Tapdaq:rAd:Loaded", ...). The
// click, close and error entries at the end of the table send nothing.
#pragma once
#include <cstdint>

namespace game {

enum class TapdaqGAEvents : std::int32_t {
    CPCategoryShow_D = 0,
    CPOverallShow_D,
    Initializing,
    Initialized,
    LoadInterstitialAd,
    LoadVideoAd,
    LoadRewardedAd,
    InterstitialAdLoaded,
    VideoAdLoaded,
    RewardedAdLoaded,
    ShowInterstitialAd,
    ShowVideoAd,
    ShowRewardedAd,
    InterstitialAdWillDisplay,
    VideoAdWillDisplay,
    RewardedAdWillDisplay,
    InterstitialAdDisplayed,
    VideoAdDisplayed,
    RewardedAdDisplayed,
    InterstitialAdNoInventory,
    VideoAdNoInventory,
    RewardedAdNoInventory,
    LoadCPOverall,
    LoadCPCategory,
    CPOverallLoaded,
    CPCategoryLoaded,
    CPCategoryNoInventory,
    CPOverallNoInventory,
    CPCategoryShow,
    CPOverallShow,
    CPCategoryClick,
    CPCategoryClose,
    CPOverallClick,
    CPOverallClose,
    AdClicked,
    AdClosed,
    AdError,
};

class TapdaqGAHelper {
public:
    // The design event's name, or null for the events that send nothing.
    static const char* EventName(TapdaqGAEvents e);
    // Hands the event to GAManager::LogDesignEvent (skipped without an analytics manager).
    static void Log(TapdaqGAEvents e);
};

}  // namespace game
