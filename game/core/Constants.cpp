/*
 * Serves the game's settings from one shared cache, which the first read fills from the JSON
 * asset. The getters, the experience draw and the iOS store links go through gameData() on each
 * call, so they follow a replaced or cleared cache. The three activity text tables are copies made
 * by Init and keep their old content until Init runs again.
 */
#include "game/core/Constants.h"

#include <cmath>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/ClassSlot.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/Assets.h"

namespace game {
namespace {
// An empty optional means "not loaded yet". The function-local static is built on first use, so it
// does not depend on the order in which source files initialize their globals.
std::optional<GameData>& Cache() {
    static std::optional<GameData> cache;
    return cache;
}

// The comma expression exists for its side effect: initializing this constant registers the
// teardown hook.
const bool registered = (engine::OnWorldTeardown([] { Constants::ClearCache(); }), true);

// Gives a usable record whatever happens: a missing or rejected asset yields the defaults.
GameData LoadFromAsset() {
    const std::string file = std::string(Constants::GameDataPath) + ".json";
    auto json = engine::Assets::LoadJson(file);
    if (!json) {
        engine::Log::Error(engine::Log::Cat("Configuration \"", Constants::GameDataPath,
                                            "\" could not be loaded; the built-in defaults are used"));
        return GameData{};
    }
    std::vector<std::string> problems;
    auto data = GameData::FromJson(*json, &problems);
    // Problems are logged before data is checked, because a usable record can still have some
    // fields refused.
    for (const auto& p : problems) engine::Log::Error(p);
    if (!data) {
        engine::Log::Error(engine::Log::Cat("Configuration \"", Constants::GameDataPath,
                                            "\" is not usable; the built-in defaults are used"));
        return GameData{};
    }
    return *data;
}
}  // namespace

// The returned reference points into the cache: ClearCache ends its life, and SetGameData changes
// what it shows. Don't hold it across either.
const GameData& Constants::gameData() {
    auto& cache = Cache();
    // A failed load leaves the defaults in the cache: one error line, not one per read.
    if (!cache) cache = LoadFromAsset();
    return *cache;
}

void Constants::SetGameData(const GameData& data) { Cache() = data; }

void Constants::ClearCache() { Cache().reset(); }

// lround takes halves away from zero, so 25.5 becomes 26.
std::int32_t Constants::xpOnActivityMin() {
    return static_cast<std::int32_t>(std::lround(gameData().configuration.xpOnActivityComplete.x));
}

std::int32_t Constants::xpOnActivityMax() {
    return static_cast<std::int32_t>(std::lround(gameData().configuration.xpOnActivityComplete.y));
}

// With the default pair 25 and 36 the draw gives 25 to 35.
std::int32_t Constants::XPOnActivityComplete() {
    xpOnActivityComplete = engine::Random::Range(xpOnActivityMin(), xpOnActivityMax());
    return xpOnActivityComplete;
}

// Clearing first makes repeated calls harmless; otherwise a second run would report each key as a
// duplicate.
void Constants::Init() {
    activityTitle.clear();
    activityDescription.clear();
    activityProgressBarText.clear();
    for (const auto& entry : completionText()) {
        // Looking in one table is enough, since the three are always filled together.
        if (activityTitle.count(entry.key)) {
            engine::Log::Error(engine::Log::Cat("completionText has the key \"", entry.key,
                                                "\" more than once; the first entry is kept"));
            continue;
        }
        activityTitle[entry.key] = entry.title;
        activityDescription[entry.key] = entry.description;
        activityProgressBarText[entry.key] = entry.progressBarText;
    }
}

// The stores' web pages: store-app links (market:, amzn:) open nothing on a desktop.
std::string Constants::ANDROID_RATEUS_LINK() { return androidStoreWebPage + engine::Application::identifier(); }

std::string Constants::AMAZON_RATEUS_LINK() {
    return "https://www.amazon.com/gp/mas/dl/android?p=" + engine::Application::identifier();
}

std::string Constants::ANDROID_SHARE_LINK() { return androidStoreWebPage + engine::Application::identifier(); }

std::string Constants::iOS7AppStoreURLFormat() { return iOSStoreHost + "/app/id" + iOSAppKey(); }

std::string Constants::iOSAppStoreURLFormat() {
    return iOSStoreHost + "/WebObjects/MZStore.woa/wa/viewContentsUserReviews?type=Purple+Software&id=" + iOSAppKey();
}

// Uses the web host, unlike the two links above, whose host carries the App Store's own scheme.
std::string Constants::iOS_SHARE_LINK() { return iOSShareHost + "/app/id" + iOSAppKey(); }

}  // namespace game
