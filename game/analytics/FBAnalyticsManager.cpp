/*
 * Starts the social SDK and forwards game events to it. Awake calls InitFB, which either activates
 * the app at once or begins an asynchronous start that ends in FacebookInitCallback.
 * isInitializing is true between those two points and keeps a second start from overlapping the
 * first. The logging methods don't consult that flag; they hand their event straight to the SDK.
 */
#include "game/analytics/FBAnalyticsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/SocialSdk.h"

namespace game {
namespace {
const char* Text(bool b) { return b ? "True" : "False"; }
}  // namespace

void FBAnalyticsManager::Awake() {
    engine::Log::Info("FBAnalyticsManager: starting the social SDK");
    Instance = this;
    InitFB();
}

// Keeps the object alive across scene loads, so the SDK callback and later pause events still
// reach it.
void FBAnalyticsManager::Start() { engine::World::Current()->DontDestroyOnLoad(gameObject()); }

void FBAnalyticsManager::InitFB() {
    engine::Log::Info(engine::Log::Cat("InitFB (initializing: ", Text(isInitializing), ")"));
    if (isInitializing) return;
    engine::SocialSdk& sdk = engine::SocialSdk::Instance();
    if (sdk.IsInitialized()) {
        engine::Log::Info("InitFB: the social SDK is already initialised; activating the app");
        sdk.ActivateApp();
        return;
    }
    engine::Log::Info("InitFB: initialising the social SDK");
    // Set before Initialize because the callback clears it. Were the callback to run inside that
    // call, setting the flag afterwards would leave it true and block every later InitFB.
    isInitializing = true;
    engine::Ref<FBAnalyticsManager> self(this);
    sdk.Initialize([self] {
        if (self) self->FacebookInitCallback();
    });
}

void FBAnalyticsManager::FacebookInitCallback() {
    engine::SocialSdk& sdk = engine::SocialSdk::Instance();
    const bool ready = sdk.IsInitialized();
    engine::Log::Info(engine::Log::Cat("FacebookInitCallback (initialized: ", Text(ready), ")"));
    // Must be cleared before the retry below, or InitFB would return at its guard and the start
    // would never be repeated.
    isInitializing = false;
    if (ready) {
        sdk.ActivateApp();
    } else {
        // The start-up is retried at once and without limit: every later event needs the SDK.
        InitFB();
    }
}

void FBAnalyticsManager::OnApplicationPause(bool paused) {
    engine::Log::Info(engine::Log::Cat("OnApplicationPause:", Text(paused)));
    if (paused) return;
    engine::SocialSdk& sdk = engine::SocialSdk::Instance();
    // During a start-up the activation is left to FacebookInitCallback, so resuming in that window
    // doesn't add another one.
    if (!isInitializing && sdk.IsInitialized()) sdk.ActivateApp();
}

void FBAnalyticsManager::LogDesignEvent(const std::string& name) { engine::SocialSdk::Instance().LogAppEvent(name); }

void FBAnalyticsManager::LogTutorialCompleteEvent() {
    engine::Log::Info("FB:TutorialComplete");
    engine::SocialSdk::Instance().LogAppEvent("TutorialComplete");
}

// Shared by the four mission events. For example, LogJobMissionCompleteEvent("Baker") prints
// "FB:JobMissionComplete:Baker" and sends JobMissionComplete with value 1.0 and the parameter Name
// set to "Baker".
void FBAnalyticsManager::LogMission(const std::string& eventName, const std::string& name) {
    engine::Log::Info("FB:" + eventName + ":" + name);
    engine::SocialSdk::Instance().LogAppEvent(eventName, 1.0, {{"Name", name}});
}

void FBAnalyticsManager::LogHappinessMissionCompleteEvent(const std::string& name) {
    LogMission("HappinessMissionComplete", name);
}

void FBAnalyticsManager::LogHealthMissionCompleteEvent(const std::string& name) {
    LogMission("HealthMissionComplete", name);
}

void FBAnalyticsManager::LogFamilyMissionCompleteEvent(const std::string& name) {
    LogMission("FamilyMissionComplete", name);
}

void FBAnalyticsManager::LogJobMissionCompleteEvent(const std::string& name) { LogMission("JobMissionComplete", name); }

}  // namespace game
