/*
 * Assembles the objects of the gameplay scene and connects them. BuildGameplayScene creates the
 * managers first, then the interface, and the house last; the pointers returned by one builder are
 * passed to the next, which fixes much of the order. Two wiring functions then join the house to
 * the tutorial and to furniture editing, since those links need both sides to exist.
 * LoadIconFolder supplies the icon lists, looked up by the number in a file's name.
 */
#include "game/scenes/GameplayScene.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/input/TouchInputController.h"
#include "engine/physics/LayerMask.h"
#include "engine/storage/Paths.h"
#include "game/ads/AdsScene.h"
#include "game/analytics/FBAnalyticsManager.h"
#include "game/analytics/GAManager.h"
#include "game/analytics/SetLocalNotifications.h"
#include "game/audio/SoundManager.h"
#include "game/character/PlayerAIController.h"
#include "game/content/DatabaseManager.h"
#include "game/core/GameManager.h"
#include "game/core/IconsManager.h"
#include "game/core/Reference.h"
#include "game/furnishing/FurnitureManager.h"
#include "game/furnishing/FurniturePanel.h"
#include "game/hud/HUDManager.h"
#include "game/hud/HudBuilder.h"
#include "game/hud/SpeedUpBuilder.h"
#include "game/hud/TutorialBuilder.h"
#include "game/hud/TutorialManager.h"
#include "game/scenes/SoundList.h"
#include "game/scenes/activities/ActivitiesScene.h"
#include "game/scenes/house/HouseBuilder.h"
#include "game/scenes/match3/Match3Screen.h"
#include "game/stats/PlayerStatsManager.h"

namespace game {
namespace {
// Makes a child object per source, so that the looping setting of one channel does not affect
// another under the same parent.
engine::AudioSource* Source(engine::World& w, engine::GameObject* parent, const char* name, bool loop) {
    engine::GameObject* go = w.CreateObject(name, parent->transform());
    auto* source = go->AddComponent<engine::AudioSource>();
    source->loop = loop;
    return source;
}

std::shared_ptr<engine::Sprite> Icon(const std::string& path) {
    if (auto sprite = engine::Resources::LoadAsset<engine::Sprite>(path)) return sprite;
    // No picture maker in this run (headless): keep the name so that a renderer can load it later.
    auto named = engine::Sprite::Named(path, 64, 64);
    named->path = path;
    return named;
}
}  // namespace

// The position in the result equals the number in the file name. With 00, 01 and 03 present, the
// highest key is 3, the list gets four slots, and the empty slot 2 is filled with icon 00.
std::vector<std::shared_ptr<engine::Sprite>> LoadIconFolder(const std::string& folder) {
    std::map<int, std::string> byIndex;
    for (const auto& root : engine::Paths::AssetRoots()) {
        std::error_code ec;
        const auto dir = root / "icons" / folder;
        // The error_code form reports a missing folder as false without throwing, so the search
        // goes on to the next root.
        if (!std::filesystem::is_directory(dir, ec)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            const auto name = entry.path().filename().string();
            if (entry.path().extension() != ".svg") continue;
            const std::string stem = entry.path().stem().string();
            // Digits only, and at most six, keeps std::stoi from throwing or overflowing: the
            // largest value is 999999. The unsigned char parameter is needed because std::isdigit
            // is undefined for negative values.
            if (stem.empty() || stem.size() > 6 ||
                !std::all_of(stem.begin(), stem.end(), [](unsigned char c) { return std::isdigit(c); }))
                continue;
            // The first path found for a number is kept, so 1.svg and 01.svg share one entry. The
            // path is stored without its extension.
            byIndex.emplace(std::stoi(stem), std::string("icons/").append(folder).append("/").append(stem));
        }
        break;  // the first root that has the folder is the one in use
    }
    std::vector<std::shared_ptr<engine::Sprite>> icons;
    // Has to come before rbegin() is dereferenced, which is not allowed on an empty map.
    if (byIndex.empty()) return icons;
    icons.resize(static_cast<std::size_t>(byIndex.rbegin()->first) + 1);
    for (const auto& [index, path] : byIndex) icons[static_cast<std::size_t>(index)] = Icon(path);
    // A gap in the numbering shows the first icon, like an index past the end.
    for (auto& icon : icons)
        if (!icon) icon = icons.front() ? icons.front() : Icon("icons/" + folder + "/00");
    return icons;
}

void BuildGameplayScene(engine::World& w) {
    w.CreateObject("GameManager")->AddComponent<GameManager>();
    w.CreateObject("DatabaseManager")->AddComponent<DatabaseManager>();
    w.CreateObject("PlayerStatsManager")->AddComponent<PlayerStatsManager>();

    engine::GameObject* sound = w.CreateObject("SoundManager");
    auto* soundManager = sound->AddComponent<SoundManager>();
    soundManager->backgroundMusic = Source(w, sound, "BackgroundMusic", true);
    soundManager->soundeffect = Source(w, sound, "SoundEffects", false);
    soundManager->popupSounds = Source(w, sound, "PopupSounds", false);
    soundManager->loopingSounds = Source(w, sound, "LoopingSounds", true);
    soundManager->clips = BuildSoundList();
    soundManager->match3Sounds = Match3Sounds();

    w.CreateObject("GAManager")->AddComponent<GAManager>();
    w.CreateObject("FBAnalyticsManager")->AddComponent<FBAnalyticsManager>();
    w.CreateObject("SetLocalNotifications")->AddComponent<SetLocalNotifications>();
    BuildAds(w);

    auto* icons = w.CreateObject("IconsManager")->AddComponent<IconsManager>();
    icons->activitiesIcons = LoadIconFolder("activities");
    icons->eventsIconsLarge = LoadIconFolder("events_large");
    icons->eventsIconsSmall = LoadIconFolder("events_small");
    icons->jobIcons = LoadIconFolder("jobs");

    w.CreateObject("Reference")->AddComponent<Reference>();
    // The HUD comes before the tutorial and the activities because both take parts of it: the
    // tutorial the manager itself, the activities its two panel contents.
    HUDManager* hud = BuildHud(w);
    SpeedUpActivity* speedUp = BuildSpeedUp(w);
    TutorialManager* tutorial = BuildTutorial(w, *hud, speedUp);
    BuildActivities(w, hud->taskPanelContent.Get(), hud->jobsPanelContent.Get());
    // This value is local to the function, so the two calls below must copy out the pointers they
    // need before it goes away.
    const House house = BuildHouseScene(w);  // the house, its people, cameras, markers and effects
    WireTutorialIntoHouse(*tutorial, house);
    BuildFurnitureEditing(w, *hud, house);
}

void BuildFurnitureEditing(engine::World& w, HUDManager& hud, const House& house) {
    auto* manager = w.CreateObject("FurnitureManager")->AddComponent<FurnitureManager>();
    manager->changeableFurnitureLayer = engine::LayerMask::Bit(HouseLayout{}.furnitureLayer);
    // Without a main camera the manager's input keeps its default value.
    if (house.mainCamera) manager->input = house.mainCamera->GetComponent<engine::TouchInputController>();
    engine::Image* ring = BuildFurnitureRing(w);
    // The manager and the HUD share this one image, so a change made through either shows in the
    // other.
    manager->furnitureLoadingFiller = ring;
    hud.furnitureLoadingFiller = ring;
}

void WireTutorialIntoHouse(TutorialManager& tutorial, const House& house) {
    tutorial.mainCamera = house.mainCamera;
    // Only the first cleaning position is used. The empty test is required because front() on an
    // empty container is undefined.
    tutorial.cleaningPosition = house.cleaningPositions.empty() ? nullptr : house.cleaningPositions.front();
    tutorial.furniturePosition = house.tutorialFurniturePosition;
    tutorial.dirtTexture = house.tutorialDirt;
    tutorial.arrow = house.tableArrow;
    tutorial._playerAI = house.mother ? house.mother->GetComponent<PlayerAIController>() : nullptr;
}

}  // namespace game
