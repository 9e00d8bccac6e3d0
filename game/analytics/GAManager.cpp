/*
 * Carries a design event from any caller to the app-event sender: LogDesign finds the registered
 * GAManager, whose LogDesignEvent logs the name and passes it on.
 */
#include "game/analytics/GAManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/analytics/FBAnalyticsManager.h"
#include "game/core/Reach.h"

namespace game {

void LogDesign(const std::string& eventName, Caller where) {
    if (GAManager* ga = Reach(GAManager::Instance, where)) ga->LogDesignEvent(eventName);
}

void GAManager::Awake() {
    if (!Instance) Instance = this;
    else if (Instance.Get() != this) engine::World::Current()->Destroy(gameObject());
}

void GAManager::LogDesignEvent(const std::string& eventName) {
    engine::Log::Info("FB:" + eventName);
    // With no such manager registered, the event ends at the console line.
    if (auto* found = Reach(FBAnalyticsManager::Instance)) found->LogDesignEvent(eventName);
}

void GAManager::LogResourceEvent(bool, CurrencyType, float, ItemType, const std::string&) {}

void GAManager::LogErrorEvent(const std::string&) {}

// Erases the space character alone, so "Living Room" becomes "LivingRoom" while tabs stay.
std::string WithoutBlanks(const std::string& text) {
    std::string out = text;
    std::erase(out, ' ');
    return out;
}

}  // namespace game
