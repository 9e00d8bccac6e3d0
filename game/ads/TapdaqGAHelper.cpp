/*
 * Translates steps of the ad wrapper into analytics event names and sends them. Log asks EventName
 * for the text, stops on null, and otherwise passes it to the analytics manager if one can be
 * reached. Nothing is stored between calls, so events go out in the order in which callers log
 * them.
 */
#include "game/ads/TapdaqGAHelper.h"

#include "game/analytics/GAManager.h"
#include "game/core/Reach.h"

namespace game {

// The part after the first colon groups the names: iAd, vAd and rAd for interstitial, video and
// rewarded ads, Overall and Category for the two cross-promotion kinds. LoadRewardedAd, for
// example, gives "Tapdaq:rAd:Request".
const char* TapdaqGAHelper::EventName(TapdaqGAEvents e) {
    using E = TapdaqGAEvents;
    switch (e) {
        case E::CPCategoryShow_D: return "Tapdaq:Category:Show_D";
        case E::CPOverallShow_D: return "Tapdaq:Overall:Show_D";
        case E::Initializing: return "Tapdaq:Init";
        case E::Initialized: return "Tapdaq:Initialized";
        case E::LoadInterstitialAd: return "Tapdaq:iAd:Request";
        case E::LoadVideoAd: return "Tapdaq:vAd:Request";
        case E::LoadRewardedAd: return "Tapdaq:rAd:Request";
        case E::InterstitialAdLoaded: return "Tapdaq:iAd:Loaded";
        case E::VideoAdLoaded: return "Tapdaq:vAd:Loaded";
        case E::RewardedAdLoaded: return "Tapdaq:rAd:Loaded";
        case E::ShowInterstitialAd: return "Tapdaq:iAd:ShowCall";
        case E::ShowVideoAd: return "Tapdaq:vAd:ShowCall";
        case E::ShowRewardedAd: return "Tapdaq:rAd:ShowCall";
        case E::InterstitialAdWillDisplay: return "Tapdaq:iAd:WillDisplay";
        case E::VideoAdWillDisplay: return "Tapdaq:vAd:WillDisplay";
        case E::RewardedAdWillDisplay: return "Tapdaq:rAd:WillDisplay";
        case E::InterstitialAdDisplayed: return "Tapdaq:iAd:Displayed";
        case E::VideoAdDisplayed: return "Tapdaq:vAd:Displayed";
        case E::RewardedAdDisplayed: return "Tapdaq:rAd:Displayed";
        case E::InterstitialAdNoInventory: return "Tapdaq:iAd:NoInventory";
        case E::VideoAdNoInventory: return "Tapdaq:vAd:NoInventory";
        case E::RewardedAdNoInventory: return "Tapdaq:rAd:NoInventory";
        case E::LoadCPOverall: return "Tapdaq:Overall:Request";
        case E::LoadCPCategory: return "Tapdaq:Category:Request";
        case E::CPOverallLoaded: return "Tapdaq:Overall:Loaded";
        case E::CPCategoryLoaded: return "Tapdaq:Category:Loaded";
        case E::CPCategoryNoInventory: return "Tapdaq:Category:NoInventory";
        case E::CPOverallNoInventory: return "Tapdaq:Overall:NoInventory";
        case E::CPCategoryShow: return "Tapdaq:Category:ShowCall";
        case E::CPOverallShow: return "Tapdaq:Overall:ShowCall";
        case E::CPCategoryClick: return "Tapdaq:Category:Click";
        case E::CPCategoryClose: return "Tapdaq:Category:Close";
        case E::CPOverallClick: return "Tapdaq:Overall:Click";
        case E::CPOverallClose: return "Tapdaq:Overall:Close";
        // Listed by name rather than left to a default, so a compiler that checks enum switches
        // can point out a newly added entry.
        case E::AdClicked:
        case E::AdClosed:
        case E::AdError: return nullptr;
    }
    // Reached only by a number outside the enum, which then sends nothing either.
    return nullptr;
}

void TapdaqGAHelper::Log(TapdaqGAEvents e) {
    const char* name = EventName(e);
    if (!name) return;
    if (GAManager* ga = Reach(GAManager::Instance)) ga->LogDesignEvent(name);
}

}  // namespace game
